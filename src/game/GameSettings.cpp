#include "game/GameSettings.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"

namespace Brawlvane {

BV_REGISTER_ASSET(GameSettings);

void GameSettings::Fields(bv::FieldVisitor& f) {
    f("timeScale", timeScale)("framerate", framerate)("showFPSCounter", showFPSCounter)(
        "showDebugActions", showDebugActions)("MusicVolume", MusicVolume)("SFXVolume", SFXVolume);
}

GameSettings& GameSettings::Get() {
    if (auto* loaded = bv::Resources::Load<GameSettings>("GameSettings")) return *loaded;
    static GameSettings defaults;
    defaults = GameSettings();  // callers may have written to it; a missing asset always reads defaults
    return defaults;
}

}  // namespace Brawlvane
