#pragma once
// How many crates and chests the player has opened in this run (the run report prints it).
#include "engine/base/RunState.h"
namespace Brawlvane {

class LootStats {
public:
    LootStats() = delete;
    static int Opened() { return opened_; }
    static void ContainerOpened() { ++opened_; }
    /// Back to zero for a new run.
    static void Reset() { opened_ = 0; }

private:
    static inline int opened_ = 0;
};

inline const bv::RunStateReset kLootStatsRun{"LootStats", &LootStats::Reset};

}  // namespace Brawlvane
