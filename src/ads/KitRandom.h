#pragma once
/// The kit's draws (the weighted pick, the configuration query's cache-buster). Seeded from the engine's
/// seed, so a seeded run is served by the same networks every time, without taking draws from the
/// sequence the game itself uses.
#include <cstdint>
#include <random>

#include "engine/base/RunState.h"

namespace Brawlvane::Ads {

class KitRandom {
public:
    /// Uniform in [lo, hi], both ends included; lo when hi < lo.
    static int Range(int lo, int hi);
    /// Starts a run's sequence afresh (from the engine's seed at the first draw).
    static void Reset() { seeded_ = false; }

private:
    static inline std::mt19937 gen_;
    static inline bool seeded_ = false;
};

inline const bv::RunStateReset kKitRandomRun{"KitRandom", &KitRandom::Reset};

}  // namespace Brawlvane::Ads
