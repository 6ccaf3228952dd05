#pragma once
/// The command line of the brawlvane executable.
#include <string>

namespace Brawlvane {

/// Window sides below this leave no room for the UI; above the maximum no GPU has the surface.
inline constexpr int kMinWindowSide = 240;
inline constexpr int kMaxWindowSide = 16384;

struct AppOptions {
    std::string scene = "Splash";
    bool headless = false;
    int frames = 0;
    unsigned seed = 0;
    std::string prefs;
    std::string assets;
    std::string configUrl;
    /// The ads scenario runner's file (--ads-script).
    std::string adsScript;
    /// https trusts only the bundle's certificate authorities, as on the phone.
    bool bundledCerts = false;
    std::string platform;
    bool autoplay = false;
    std::string record;
    std::string replay;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// "L,T,R,B": pixels the screen does not show whole at each edge (a notch, a gesture bar), as a phone
    /// reports them; empty: none on the desktop, the platform's on the phone.
    std::string safeArea;
    /// "desktop" (GLES when the driver has no desktop GL) or "es" (GLES 3.0 only, as on the phone).
    std::string gl = "desktop";
    /// Share of the window size the 3D scene is drawn at (the UI stays at full size).
    float renderScale = 1.0f;
    bool vsync = true;
    bool mute = false;
    bool quiet = false;
    bool verbose = false;
    /// Levels the bot plays before it stops (0: on to the last one).
    int levels = 0;
    /// Milliseconds the bot takes to react to an enemy's move (0: at once, the expert bot).
    int botReaction = 0;
    /// How the bot plays: "expert" or one of the one-button strategies ("guard", "masher", "turtle").
    std::string botStyle = "expert";
    /// The replayed recording is of a bot's run: the replay closes with its CAMPAIGN line too.
    bool replayOfBot = false;
    // Which of the flags a replay's header could contradict were given.
    bool sceneGiven = false;
    bool seedGiven = false;
    bool framesGiven = false;
    bool botReactionGiven = false;
    bool botStyleGiven = false;
};

}  // namespace Brawlvane
