#pragma once
/// The command line of the brawlvane executable.
#include <string>

namespace Brawlvane {

struct AppOptions {
    std::string scene = "Splash";
    bool headless = false;
    int frames = 0;
    unsigned seed = 0;
    std::string prefs;
    std::string assets;
    std::string configUrl;
    std::string platform;
    bool autoplay = false;
    std::string record;
    std::string replay;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool mute = false;
    bool quiet = false;
};

}  // namespace Brawlvane
