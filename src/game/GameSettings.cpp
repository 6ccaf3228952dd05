#include "game/GameSettings.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ValueCheck.h"

namespace Brawlvane {

BV_REGISTER_ASSET(GameSettings);

void GameSettings::Fields(bv::FieldVisitor& f) {
    f("timeScale", timeScale)("framerate", framerate)("showFPSCounter", showFPSCounter)(
        "showDebugActions", showDebugActions)("MusicVolume", MusicVolume)("SFXVolume", SFXVolume);
}

bool GameSettings::OnLoaded(std::string&) {
    // A time scale of 0 freezes the game for good; a huge one runs its fights faster than anyone plays.
    const std::string where = "resources/" + name() + ".json";
    bv::ClampSetting(where, "timeScale", timeScale, 0.05f, 10.0f);
    bv::ClampSetting(where, "framerate", framerate, 10, 1000);
    bv::ClampSetting(where, "MusicVolume", MusicVolume, 0.0f, 1.0f);
    bv::ClampSetting(where, "SFXVolume", SFXVolume, 0.0f, 1.0f);
    return true;
}

GameSettings& GameSettings::Get() {
    if (auto* loaded = bv::Resources::Load<GameSettings>("GameSettings")) return *loaded;
    static GameSettings defaults;
    defaults = GameSettings();  // callers may have written to it; a missing asset always reads defaults
    return defaults;
}

}  // namespace Brawlvane
