#pragma once
/// The closing lines of a headless run: the scene and frames, and the hero where there is one.
namespace bv {
class Engine;
}

namespace Brawlvane {

void PrintRunReport(bv::Engine& engine);

}  // namespace Brawlvane
