#pragma once
// The "GameSettings" asset: normal time scale, frame-rate settings and the audio volume factors.
#include "engine/scene/Asset.h"

namespace Brawlvane {

class GameSettings : public bv::Asset {
public:
    float timeScale = 1.0f;
    int framerate = 60;
    bool showFPSCounter = false;
    /// Shows the menu's debug actions (wipe the store, open every level); for testing builds.
    bool showDebugActions = false;
    float MusicVolume = 0.7f;
    float SFXVolume = 0.9f;

    void Fields(bv::FieldVisitor& f) override;
    /// Values outside their sensible range are clamped, with a warning each.
    bool OnLoaded(std::string& error) override;

    /// The loaded "GameSettings" asset, or built-in defaults (after the loader's error line) when it is
    /// missing or broken. Not cached: assets belong to the engine that loaded them.
    static GameSettings& Get();
};

}  // namespace Brawlvane
