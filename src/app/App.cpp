#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/Session.h"

namespace Brawlvane {

int RunApp(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Brawlvane: a side-view beat 'em up"};
    CLI::Option* scene = cli.add_option("--scene", o.scene, "Scene to start in");
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    CLI::Option* frames =
        cli.add_option("--frames", o.frames, "Stop after this many frames (0: run until the game ends)");
    CLI::Option* seed = cli.add_option("--seed", o.seed, "Seed of the engine's random generator");
    cli.add_option("--prefs", o.prefs, "Preferences database (default: the user data folder)");
    cli.add_option("--assets", o.assets, "Asset folder (default: the one the build was made from)");
    cli.add_option("--config-url", o.configUrl, "Address of the ads configuration file");
    cli.add_option("--platform", o.platform, "Platform to behave as (e.g. android)");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--levels", o.levels, "Levels the bot plays before it stops (0: on to the last one)");
    cli.add_option("--record", o.record, "Record input to this file");
    cli.add_option("--replay", o.replay, "Replay input from this file");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    cli.add_option("--width", o.width, "Window width");
    cli.add_option("--height", o.height, "Window height");
    cli.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_flag("--quiet", o.quiet, "Only warnings and errors on the console");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.sceneGiven = scene->count() > 0;
    o.seedGiven = seed->count() > 0;
    o.framesGiven = frames->count() > 0;
    if (o.frames < 0 || o.levels < 0) {
        std::fprintf(stderr, "--frames and --levels must be 0 or more\n");
        return 2;
    }
    return RunSession(o);
}

}  // namespace Brawlvane
