#pragma once
/// The named messages the game's code sends, each declared once: the senders and the handlers' tables
/// (`m.on(GameMessage::Death, …)`) both name them through here, so a misspelt one fails to compile.
/// They live in game, the layer below both the hero and the world and the in-level UI that answer them.
/// Content (clip events, button calls) names its own; those are checked as the file loads.
namespace Brawlvane::GameMessage {

// A unit's health reached zero (HealthSystem to the unit's combat and AI).
inline constexpr const char* Death = "Death";
// A unit's attack or recovery ended (animation events, timed calls and state hooks to its combat).
inline constexpr const char* Ready = "Ready";
// The main camera shakes by the given amount (CamShake answers).
inline constexpr const char* Shake = "Shake";
// The game-over screen's continue: the hero stands up again with full health (its combat and movement).
inline constexpr const char* Revive = "Revive";
// Weapon pickups and the hero.
inline constexpr const char* ItemInRange = "ItemInRange";
inline constexpr const char* ItemOutOfRange = "ItemOutOfRange";
inline constexpr const char* OnPickup = "OnPickup";
// Coins reach the in-level UI's count.
inline constexpr const char* PickCoins = "PickCoins";
// The in-level UI (UIManager) and its fader (UIFader).
inline constexpr const char* ShowMenu = "ShowMenu";
inline constexpr const char* DisableAllScreens = "DisableAllScreens";
inline constexpr const char* HidePlayScreens = "HidePlayScreens";
inline constexpr const char* ShowPlayScreens = "ShowPlayScreens";
inline constexpr const char* Dim = "Dim";
inline constexpr const char* FadeOut = "FadeOut";

}  // namespace Brawlvane::GameMessage
