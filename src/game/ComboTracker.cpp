/*
 * Times the chain without a per-frame tick: an expired chain_ stays set until the next Land, so
 * readers must use Current, which checks last_ against timeout.
 */
#include "game/ComboTracker.h"

#include <algorithm>

namespace Brawlvane {

void ComboTracker::Land(float now) {
    if (chain_ > 0 && now - last_ > timeout) chain_ = 0;
    ++chain_;
    best_ = std::max(best_, chain_);
    last_ = now;
}

void ComboTracker::Break() { chain_ = 0; }

int ComboTracker::Current(float now) { return chain_ > 0 && now - last_ <= timeout ? chain_ : 0; }

float ComboTracker::Left(float now) { return Current(now) > 0 ? timeout - (now - last_) : 0.0f; }

void ComboTracker::Reset() {
    chain_ = best_ = 0;
    last_ = 0.0f;
}

}  // namespace Brawlvane
