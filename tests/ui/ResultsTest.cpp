// The results screen's account of a won level: the star rule, the best kept per level in the store, and
// the figures the screen shows when it opens.
#include <gtest/gtest.h>

#include "UIWorld.h"
#include "engine/base/Time.h"
#include "game/ComboTracker.h"
#include "game/HealthSystem.h"
#include "game/LevelResult.h"

namespace {

using Brawlvane::LevelBest;
using Brawlvane::LevelResult;

// Checks the scoring of a won level from the inside out: first the plain functions for stars and
// clock text, then the stored bests, then the screen that draws on both. The first test needs no
// world and passes its figures in directly, while the last one produces them through the running
// tallies and the clock.
TEST(LevelResultTest, StarsFollowHealthLeftThenTheBestCombo) {
    struct Case {
        float health;
        int combo;
        int stars;
    };
    // The cases sit on both sides of two limits, half health and a combo of ten. A combo of 50
    // earns nothing extra at 0.49 health, so the combo counts only once health has reached half.
    for (const Case& c : {Case{0.0f, 50, 1}, Case{0.49f, 50, 1}, Case{0.5f, 0, 2}, Case{1.0f, 9, 2},
                          Case{0.5f, 10, 3}, Case{1.0f, 40, 3}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " combo " << c.combo);
        EXPECT_EQ(Brawlvane::StarRank({60.0f, 5, c.combo, c.health}), c.stars);
    }
    EXPECT_EQ(Brawlvane::StarText(2), "\u2605\u2605\u2606");
    EXPECT_EQ(Brawlvane::ClockText(0.0f), "0:00");
    // Part seconds are cut, not rounded: 65.9 stays 1:05.
    EXPECT_EQ(Brawlvane::ClockText(65.9f), "1:05");
    EXPECT_EQ(Brawlvane::ClockText(-3.0f), "0:00");
}

class LevelBestTest : public bvtest::UIWorld {};

TEST_F(LevelBestTest, EachFigureKeepsItsOwnBestPerLevel) {
    const LevelBest first = Brawlvane::KeepBest("Level2", {90.0f, 8, 12, 0.8f});
    EXPECT_TRUE(first.improved);
    EXPECT_EQ(first.stars, 3);

    // Faster but hurt and with a short combo: only the time improves.
    const LevelBest second = Brawlvane::KeepBest("Level2", {70.0f, 8, 3, 0.2f});
    // One better figure is enough for improved. This run's 0.2 health would rank one star by
    // itself, yet the returned record keeps the three stars and the combo of 12 from the first
    // run.
    EXPECT_TRUE(second.improved);
    EXPECT_EQ(second.stars, 3);
    EXPECT_FLOAT_EQ(second.seconds, 70.0f);
    EXPECT_EQ(second.bestCombo, 12);

    // 80 seconds beats the first run's 90 but not the stored 70, so the comparison must be with
    // the merged record.
    const LevelBest worse = Brawlvane::KeepBest("Level2", {80.0f, 8, 2, 0.1f});
    EXPECT_FALSE(worse.improved);

    const LevelBest stored = Brawlvane::StoredBest("Level2");
    EXPECT_EQ(stored.stars, 3);
    EXPECT_FLOAT_EQ(stored.seconds, 70.0f);
    EXPECT_EQ(stored.bestCombo, 12);
    EXPECT_EQ(Brawlvane::StoredBest("Level3").stars, 0) << "levels keep their best apart";
}

TEST_F(LevelBestTest, TheResultsScreenShowsTheLevelAndStoresItsBest) {
    ASSERT_NE(MakeLevel(4), nullptr);
    bv::SceneObject* hero = bv::SceneObject::Create("Hero");
    hero->SetTag("Player");
    auto* health = hero->AddComponent<Brawlvane::HealthSystem>();
    health->MaxHp = 20;
    // 15 of 20 is 75%, past half, and the combo of 4 stays under ten, hence two stars below.
    health->CurrentHp = 15;

    // Both tallies are reached through static calls, so they start afresh before the kills, hits
    // and frames that the screen is to count.
    Brawlvane::LevelTally::Start(bv::Time::time);
    Brawlvane::ComboTracker::Reset();
    for (int i = 0; i < 3; ++i) Brawlvane::LevelTally::Kill();
    for (int i = 0; i < 4; ++i) Brawlvane::ComboTracker::Land(bv::Time::time);
    Frames(60 * 65 + 30);  // 65.5 s of play
    ui->ShowMenu("LevelComplete");

    const std::string p = "UI/LevelComplete/Panel/";
    EXPECT_EQ(TextOf(p + "Time/Value"), "1:05");
    EXPECT_EQ(TextOf(p + "Kills/Value"), "3");
    EXPECT_EQ(TextOf(p + "BestCombo/Value"), "4");
    EXPECT_EQ(TextOf(p + "Health/Value"), "75%");
    EXPECT_EQ(TextOf(p + "Stars"), "\u2605\u2605\u2606");
    EXPECT_EQ(TextOf(p + "Best"), "NEW BEST!");
    // The test never calls KeepBest itself; opening the screen must store the result under the
    // level made above.
    EXPECT_EQ(Brawlvane::StoredBest("Level4").stars, 2);
}

}  // namespace
