#pragma once
/// One run of the game: engine, settings and preferences set up, the start scene loaded, frames run.
#include "app/Options.h"

namespace Brawlvane {

/// Runs the game as the options say and returns the process exit status.
int RunSession(const AppOptions& options);

}  // namespace Brawlvane
