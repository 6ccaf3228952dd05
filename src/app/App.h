#pragma once
/// The brawlvane executable: command line, engine set-up and the window or headless loop.
namespace Brawlvane {

/// Parses the command line, runs the game and returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace Brawlvane
