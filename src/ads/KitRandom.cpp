#include "ads/KitRandom.h"

#include "engine/math/Random.h"

namespace Brawlvane::Ads {

int KitRandom::Range(int lo, int hi) {
    if (hi < lo) return lo;
    if (!seeded_) {
        // A salt of its own: the kit's sequence is not the game's, even from the same seed.
        gen_.seed(bv::Random::Seed() ^ 0x6b1d5eedu);
        seeded_ = true;
    }
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

}  // namespace Brawlvane::Ads
