#pragma once
// The player's controls: one keyboard key and one pad button per action, stored in the preferences so a
// rebinding survives a restart.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

enum class ControlAction { Left, Right, Up, Down, Punch, Kick, Jump, Defend, Power };

enum class ControlDevice { Keyboard, Pad };

/// What a rebinding did.
struct RebindResult {
    bool ok = false;
    /// The action that already uses the key when the rebinding was refused for a conflict.
    std::optional<ControlAction> conflictWith;
    /// A line for the player: "Punch: Z" or "A is already Kick".
    std::string message;
};

class ControlBindings {
public:
    static constexpr int kActions = 9;

    /// Every action in the order the controls panel lists them.
    static const std::array<ControlAction, kActions>& Actions();
    /// "Punch", "Move left", …
    static std::string_view Label(ControlAction action);

    static bv::KeyCode Default(ControlAction action, ControlDevice device);
    /// The stored binding, or the default when none is stored (or the stored name is not a key).
    static bv::KeyCode Key(ControlAction action, ControlDevice device);
    /// Binds the action to key on that device. Refused when another action of the same device already
    /// uses the key, when the key belongs to the other device, or when it is a key the game keeps (Escape).
    static RebindResult Rebind(ControlAction action, ControlDevice device, bv::KeyCode key);
    /// Every action of both devices back to its default.
    static void ResetToDefaults();

    /// A short name for a key as the player reads it: "Z", "Space", "←", "A" (pad), "LB".
    static std::string KeyName(bv::KeyCode key);
    /// "Arrows move  Z punch  X kick  Space jump  C guard  F power" from the current bindings.
    static std::string HelpLine();

    /// The preference key of a binding, e.g. "ControlKeyPunch" / "ControlPadPunch".
    static std::string PrefKey(ControlAction action, ControlDevice device);
};

}  // namespace Brawlvane

template <>
struct bv::EnumNames<Brawlvane::ControlAction> {
    using E = Brawlvane::ControlAction;
    static constexpr std::pair<E, const char*> values[] = {
        {E::Left, "Left"}, {E::Right, "Right"},   {E::Up, "Up"},
        {E::Down, "Down"}, {E::Punch, "Punch"},   {E::Kick, "Kick"},
        {E::Jump, "Jump"}, {E::Defend, "Defend"}, {E::Power, "Power"},
    };
};
