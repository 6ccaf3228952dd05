/*
 * Builds the exit status help text from kExitStatuses, one indented line per table row.
 */
#include "app/ExitStatus.h"

namespace Brawlvane {

std::string ExitStatusHelp() {
    std::string out = "Exit status:\n";
    for (const ExitStatusEntry& e : kExitStatuses)
        out += "  " + std::to_string(Code(e.status)) + "  " + e.meaning + "\n";
    return out;
}

}  // namespace Brawlvane
