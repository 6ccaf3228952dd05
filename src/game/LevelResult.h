#pragma once
// How a won level went, its star rank, and the best of every level kept in the store.
//
// The rank: one star for the win, a second for finishing with at least half the health left, a third
// for that and a best combo of at least `kThreeStarCombo` hits. It rewards playing well, not fast: the
// levels differ too much in length for one time limit.
#include <string>
#include <string_view>

#include "engine/base/RunState.h"

namespace Brawlvane {

struct LevelResult {
    float seconds = 0.0f;
    int kills = 0;
    int bestCombo = 0;
    /// The hero's health left, 0..1.
    float health = 0.0f;
};

inline constexpr float kTwoStarHealth = 0.5f;
inline constexpr int kThreeStarCombo = 10;

/// 1..3.
int StarRank(const LevelResult& r);

/// "★★☆" for a rank of 2.
std::string StarText(int stars);

/// "m:ss" (whole seconds, rounded down).
std::string ClockText(float seconds);

/// The best of a level over every win: most stars, shortest time, longest combo, each on its own.
struct LevelBest {
    int stars = 0;
    float seconds = 0.0f;  // 0: no win yet
    int bestCombo = 0;
    /// This win raised the stars or cut the time.
    bool improved = false;
};

/// Folds a win into the level's best in the store and returns the new best. `level` is the scene name.
LevelBest KeepBest(std::string_view level, const LevelResult& r);
/// The level's best as stored.
LevelBest StoredBest(std::string_view level);

/// The running level's clock and kill count, for the results screen.
class LevelTally {
public:
    /// A level starts at game time now.
    static void Start(float now);
    static void Kill() { ++kills_; }
    static int Kills() { return kills_; }
    static float Seconds(float now) { return now > start_ ? now - start_ : 0.0f; }
    static void Reset() { Start(0.0f); }

private:
    static inline float start_ = 0.0f;
    static inline int kills_ = 0;
};

inline const bv::RunStateReset kLevelTallyRun{"LevelTally", &LevelTally::Reset};

}  // namespace Brawlvane
