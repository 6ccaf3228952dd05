/*
 * Ranks a won level, formats its stars and time, and merges the result into the stored best.
 * KeepBest starts from StoredBest, compares stars, time and combo separately, and writes back just
 * the values that got better. Both build their store keys with Key, so reads and writes meet under
 * the same names.
 */
#include "game/LevelResult.h"

#include <cmath>

#include "game/CacheUtils.h"

namespace Brawlvane {

namespace {

std::string Key(std::string_view what, std::string_view level) {
    return std::string("Best") + std::string(what) + "." + std::string(level);
}

}  // namespace

int StarRank(const LevelResult& r) {
    // Low health settles the rank here: 0.4 with a 30-hit combo is 1 star, while 0.5 with 10 hits
    // is 3.
    if (r.health < kTwoStarHealth) return 1;
    return r.bestCombo >= kThreeStarCombo ? 3 : 2;
}

std::string StarText(int stars) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += i < stars ? "\u2605" : "\u2606";
    return s;
}

std::string ClockText(float seconds) {
    // Casting NaN or infinity to an integer is undefined, so those count as 0; 65.9 becomes 65 and
    // prints as 1:05.
    const long long whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long long>(seconds) : 0;
    const long long s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

LevelBest StoredBest(std::string_view level) {
    LevelBest best;
    best.stars = CacheUtils::GetInt(Key("Stars", level));
    best.seconds = CacheUtils::GetFloat(Key("Time", level));
    best.bestCombo = CacheUtils::GetInt(Key("Combo", level));
    return best;
}

LevelBest KeepBest(std::string_view level, const LevelResult& r) {
    LevelBest best = StoredBest(level);
    const int stars = StarRank(r);
    if (stars > best.stars) {
        best.stars = stars;
        best.improved = true;
        CacheUtils::SetInt(Key("Stars", level), stars);
    }
    if (r.seconds > 0.0f && (best.seconds <= 0.0f || r.seconds < best.seconds)) {
        // Must run before best.seconds is overwritten: a first time has no older one to beat, so
        // it is not an improvement by itself.
        best.improved = best.improved || best.seconds > 0.0f;
        best.seconds = r.seconds;
        CacheUtils::SetFloat(Key("Time", level), r.seconds);
    }
    if (r.bestCombo > best.bestCombo) {
        best.bestCombo = r.bestCombo;
        CacheUtils::SetInt(Key("Combo", level), r.bestCombo);
    }
    return best;
}

void LevelTally::Start(float now) {
    start_ = now;
    kills_ = 0;
}

}  // namespace Brawlvane
