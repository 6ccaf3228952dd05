/*
 * Turns the command line into an AppOptions and hands it to RunSession, whose result becomes the
 * exit status. The options are bound to the struct's fields first, then parsed in one go, and only
 * afterwards is it noted which of them the player gave. Bad input ends here with its own status,
 * before any session starts.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/ExitStatus.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/base/Registration.h"

BV_LIBRARY_REGISTRATION(app);

namespace Brawlvane {

int RunApp(int argc, char** argv) {
    BV_REGISTER_LIBRARY(app);
    // The fields are bound by reference and keep their defaults unless the option appears, so the
    // struct must live until parsing is over.
    AppOptions o;
    CLI::App cli{"Brawlvane: a side-view beat 'em up"};
    cli.footer(ExitStatusHelp());
    // The pointer is kept to ask after parsing whether the option was given; the same goes for
    // frames, seed, reaction and style.
    CLI::Option* scene = cli.add_option("--scene", o.scene, "Scene to start in");
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    CLI::Option* frames = cli.add_option("--frames", o.frames,
                                         "Stop after this many frames (0: the default run length headless, "
                                         "until the window closes windowed)")
                              ->check(CLI::NonNegativeNumber);
    // No range is checked here, but the text must still convert to the field's type or parsing
    // fails.
    CLI::Option* seed = cli.add_option("--seed", o.seed, "Seed of the engine's random generator");
    cli.add_option("--prefs", o.prefs, "Preferences database (default: the user data folder)");
    cli.add_option("--assets", o.assets, "Asset folder (default: the one the build was made from)");
    cli.add_option("--config-url", o.configUrl, "Address of the ads configuration file");
    cli.add_option(
        "--ads-script", o.adsScript,
        "Script the sandbox ad networks and ask for shows (docs/ads.md); prints one ADS line per show");
    cli.add_flag("--bundled-certs", o.bundledCerts,
                 "https trusts only the certificate authorities in the assets (certs/), as on the phone");
    // The game is built for the phone and developed on the desktop; other platforms have no build.
    cli.add_option("--platform", o.platform, "Platform to behave as: android or linux")
        ->check(CLI::IsMember({"android", "linux"}, CLI::ignore_case));
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--levels", o.levels, "Levels the bot plays before it stops (0: on to the last one)");
    // A person needs some 200 to 300 ms to answer what he sees; two seconds is no longer a reaction.
    CLI::Option* reaction =
        cli.add_option("--bot-reaction", o.botReaction,
                       "Milliseconds the bot takes to react to an enemy, 0 to 2000 (0: at once)")
            ->check(CLI::Range(0, 2000));
    CLI::Option* style =
        cli.add_option("--bot-style", o.botStyle, "How the bot plays: expert, or guard, masher, turtle")
            ->check(CLI::IsMember({"expert", "guard", "masher", "turtle"}));
    cli.add_option("--record", o.record, "Record input to this file");
    cli.add_option("--replay", o.replay, "Replay input from this file");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    // The help text and the check below use the same constant, so the limit shown and the limit
    // enforced cannot drift apart.
    const std::string minSize = std::to_string(kMinWindowSide);
    cli.add_option("--width", o.width, "Window width (" + minSize + " or more)")
        ->check(CLI::Range(kMinWindowSide, kMaxWindowSide));
    cli.add_option("--height", o.height, "Window height (" + minSize + " or more)")
        ->check(CLI::Range(kMinWindowSide, kMaxWindowSide));
    cli.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");
    cli.add_option("--safe-area", o.safeArea,
                   "Insets L,T,R,B in pixels the UI keeps clear of, as a phone's notch and gesture bar");
    cli.add_option("--gl", o.gl, "GL to draw with: desktop, or es (OpenGL ES 3.0 as on the phone)")
        ->check(CLI::IsMember({"desktop", "es"}));
    // Both ends are allowed: 0.25 and 1 pass, while 0.2 or 1.5 stops the parse with an error.
    cli.add_option("--render-scale", o.renderScale,
                   "Draw the 3D scene at this share of the window size, 0.25 to 1 (the UI stays sharp)")
        ->check(CLI::Range(0.25f, 1.0f));
    // The exclamation mark makes --no-vsync store false in the same field, so one bool serves both
    // flags.
    cli.add_flag("--vsync,!--no-vsync", o.vsync, "Wait for the screen's refresh (default on)");
    cli.add_flag("--mute", o.mute, "No sound");
    cli.add_flag("--quiet", o.quiet, "Only warnings and errors on the console");
    cli.add_flag("--verbose", o.verbose,
                 "Debug lines on the console too (loot draws, ad callbacks, screens)");
    try {
        // Failed checks and conversions, unknown options and --help all leave by exception, so the
        // lines after the try run only on accepted input.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a parse "error" with CLI11's success code; everything else is bad input.
        const int printed = cli.exit(e);
        // CLI11 has a separate code for each kind of error; they are folded into one status so
        // callers need to know only the program's own list.
        return printed == 0 ? Code(ExitStatus::Done) : Code(ExitStatus::BadInput);
    }
    // Counts are meaningful only after parsing. They tell an explicit value from a default:
    // --frames 0 sets framesGiven even where the number equals the default.
    o.sceneGiven = scene->count() > 0;
    o.seedGiven = seed->count() > 0;
    o.framesGiven = frames->count() > 0;
    o.botReactionGiven = reaction->count() > 0;
    o.botStyleGiven = style->count() > 0;
    // This option has no check attached above, so -1 gets through the parser and is turned away
    // here with the same status as other bad input.
    if (o.levels < 0) {
        std::fprintf(stderr, "--levels must be 0 or more\n");
        return Code(ExitStatus::BadInput);
    }
    return RunSession(o);
}

}  // namespace Brawlvane
