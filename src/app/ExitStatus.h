#pragma once
/// The exit statuses of the brawlvane executable: one table for every way a run ends.
#include <string>

namespace Brawlvane {

enum class ExitStatus : int {
    Done = 0,         ///< the run ended as asked; an autoplay run won its level
    Lost = 1,         ///< an autoplay run ended on the game-over screen
    BadInput = 2,     ///< the command line, an input file or the game's content is wrong
    OutOfFrames = 3,  ///< an autoplay run reached its frame limit without an outcome
};

constexpr int Code(ExitStatus s) { return static_cast<int>(s); }

struct ExitStatusEntry {
    ExitStatus status;
    const char* meaning;
};

inline constexpr ExitStatusEntry kExitStatuses[] = {
    {ExitStatus::Done, "done: the run ended as asked (an autoplay run: the level was won)"},
    {ExitStatus::Lost, "lost: an autoplay run ended on the game-over screen"},
    {ExitStatus::BadInput,
     "bad input: command line, replay file, scene, template, settings, project, sound or animation file, a "
     "damaged bundle entry"},
    {ExitStatus::OutOfFrames, "out of frames: an autoplay run reached its frame limit without an outcome"},
};

/// The table as the --help text shows it.
std::string ExitStatusHelp();

}  // namespace Brawlvane
