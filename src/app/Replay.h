#pragma once
/// Recordings that carry what they need: the header of a recorded run (start scene, seed, content
/// version, length, whether the bot played) and the checks that let `--replay FILE` alone reproduce it.
#include <optional>
#include <string>

#include "app/Options.h"

namespace bv {
class InputScript;
}

namespace Brawlvane {

/// A short hash of what a run in that scene starts from: the project settings and the scene file. A
/// replay recorded on other content may play out differently.
std::string ContentVersion(const std::string& scene);

/// Writes the run's header into a recording; a recording still being made has no length yet.
void StampRecording(bv::InputScript& script, const AppOptions& options, std::optional<int> frames);

/// Takes the scene, seed and length from a recording's header into the options. A flag given on the
/// command line that says otherwise is refused: false, with the reason in error. A recording without a
/// header (hand-written scripts) leaves the options as they are; one without a length (cut short by a
/// kill or a crash) plays to its last input.
bool ApplyRecordingHeader(const bv::InputScript& script, AppOptions& options, std::string& error);

}  // namespace Brawlvane
