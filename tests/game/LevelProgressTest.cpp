// Progress stored after a win, per family of maps.
#include <gtest/gtest.h>

#include <limits>

#include "EngineTest.h"
#include "engine/prefs/Prefs.h"
#include "game/LevelProgress.h"

namespace Brawlvane {
namespace {

// Checks the number SaveLevelProgress writes to Prefs under the map's name, and that it returns
// the same number. Each case starts from emptied Prefs.
class LevelProgressTest : public bvtest::EngineTest {};

TEST_F(LevelProgressTest, WinStoresTheNextPlayableLevel) {
    // Stands for no stored value, and is also the fallback when reading back, so a save that never
    // happened shows up as -1.
    constexpr int kAbsent = -1;
    const int top = std::numeric_limits<int>::max();
    struct Case {
        const char* map;
        int stored;
        int level;
        bool lastLevel;
        int expected;
    };
    // A win stores the next level but never lowers progress: level 2 won with 5 stored keeps 5.
    // Winning the last level stores that level itself, even over a higher number, so 12 becomes
    // 10. At the largest int there is no next level to add, and the value stays.
    const Case cases[] = {
        {"Level", kAbsent, 1, false, 2},  {"Level", 3, 3, false, 4},  {"Level", 3, 5, false, 6},
        {"Level", 5, 2, false, 5},        {"Level", 4, 10, true, 10}, {"Level", 12, 10, true, 10},
        {"Arena", kAbsent, 10, true, 10}, {"Arena", 2, 2, false, 3},  {"Level", top, top, false, top},
    };
    for (const Case& c : cases) {
        bv::Prefs::DeleteAll();
        if (c.stored != kAbsent) bv::Prefs::SetInt(c.map, c.stored);
        SCOPED_TRACE(::testing::Message() << c.map << " stored " << c.stored << " won " << c.level
                                          << (c.lastLevel ? " (last)" : ""));
        EXPECT_EQ(SaveLevelProgress(c.map, c.level, c.lastLevel), c.expected);
        EXPECT_EQ(bv::Prefs::GetInt(c.map, kAbsent), c.expected);
    }
}

// The first Arena win stores 2 and must leave the 7 under "Level" alone.
TEST_F(LevelProgressTest, FamiliesKeepSeparateProgress) {
    bv::Prefs::SetInt("Level", 7);
    SaveLevelProgress("Arena", 1, false);
    EXPECT_EQ(bv::Prefs::GetInt("Level", 0), 7);
    EXPECT_EQ(bv::Prefs::GetInt("Arena", 0), 2);
}

}  // namespace
}  // namespace Brawlvane
