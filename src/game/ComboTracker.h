#pragma once
// The hero's chain of landed blows: each blow that lands on an enemy within `timeout` of the one before
// adds to the chain; a longer pause or a blow taken ends it. The best chain of the level is kept for the
// results screen.
#include "engine/base/RunState.h"

namespace Brawlvane {

class ComboTracker {
public:
    /// Seconds a chain waits for its next blow.
    static inline float timeout = 1.6f;

    /// A blow of the hero landed at game time now.
    static void Land(float now);
    /// The hero took a blow: the chain is over.
    static void Break();
    /// The chain still running at game time now (0 once it has timed out).
    static int Current(float now);
    /// Seconds left before the running chain times out (0 when none runs).
    static float Left(float now);
    static int Best() { return best_; }
    /// A level starts: no chain, no best.
    static void Reset();

private:
    static inline int chain_ = 0;
    static inline int best_ = 0;
    static inline float last_ = 0.0f;
};

inline const bv::RunStateReset kComboTrackerRun{"ComboTracker", &ComboTracker::Reset};

}  // namespace Brawlvane
