#pragma once
/// The closing lines of a headless run: the scene and frames, and the hero where there is one.
namespace bv {
class Engine;
}

namespace Brawlvane {

void PrintRunReport(bv::Engine& engine);

class AutoplayBot;
/// The last line of an autoplay run: SUMMARY scene=… outcome=… frames=… kills=… coins=… hp=… crates=…
/// (crates: containers opened in the run).
void PrintAutoplaySummary(const AutoplayBot& bot);

}  // namespace Brawlvane
