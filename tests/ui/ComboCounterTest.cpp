// The hero's chain of landed blows: it grows while blows come within the timeout, ends on a pause or a
// blow taken, shows on the HUD from the second blow on, and the results screen gets the level's best.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ComboTracker.h"
#include "ui/ComboCounter.h"

namespace {

using Brawlvane::ComboTracker;

class ComboCounterTest : public bvtest::EngineTest {};

TEST_F(ComboCounterTest, AChainGrowsWithinTheTimeoutAndEndsOnAPauseOrABlowTaken) {
    const float t = ComboTracker::timeout;
    ComboTracker::Land(1.0f);
    ComboTracker::Land(1.0f + t * 0.5f);
    ComboTracker::Land(1.0f + t);
    EXPECT_EQ(ComboTracker::Current(1.0f + t * 1.5f), 3);
    EXPECT_EQ(ComboTracker::Current(1.0f + t * 2.1f), 0) << "timed out";
    ComboTracker::Land(10.0f);
    EXPECT_EQ(ComboTracker::Current(10.0f), 1) << "a new chain after the pause";
    ComboTracker::Land(10.1f);
    ComboTracker::Break();
    EXPECT_EQ(ComboTracker::Current(10.2f), 0) << "a blow taken ends it";
    EXPECT_EQ(ComboTracker::Best(), 3);
    ComboTracker::Reset();
    EXPECT_EQ(ComboTracker::Best(), 0);
}

TEST_F(ComboCounterTest, TheHudShowsTheRunningChainAndTheResultsTheBest) {
    bv::SceneObject* o = bv::SceneObject::Create("Combo");
    auto* text = o->AddComponent<bv::Text>();
    o->AddComponent<Brawlvane::ComboCounter>();
    Frames(2);
    ComboTracker::Land(bv::Time::time);
    Frames(1);
    EXPECT_EQ(text->text, "") << "one blow is no combo";
    ComboTracker::Land(bv::Time::time);
    ComboTracker::Land(bv::Time::time);
    Frames(1);
    EXPECT_EQ(text->text, "3 HITS");
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Frames(static_cast<int>(ComboTracker::timeout * 60.0f) + 2);
    EXPECT_EQ(text->text, "") << "gone when the chain times out";

    bv::SceneObject* line = bv::SceneObject::Create("BestCombo");
    line->SetActive(false);
    auto* best = line->AddComponent<bv::Text>();
    line->AddComponent<Brawlvane::BestComboLine>();
    line->SetActive(true);  // the results screen opens
    EXPECT_EQ(best->text, "3");
}

}  // namespace
