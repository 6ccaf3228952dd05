// The freeze of a landed blow: a number of whole frames per blow, the clock given back afterwards, and a
// pause or slow motion that starts meanwhile left as it is.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/base/Time.h"
#include "game/HitStop.h"
#include "game/UnitModel.h"

namespace {

using Brawlvane::DamageObject;
using Brawlvane::HitStop;

class HitStopTest : public bvtest::EngineTest {};

TEST_F(HitStopTest, EachBlowFreezesForItsOwnFramesOrTheStandardForItsWeight) {
    struct Case {
        int hitStop;
        bool knockDown;
        int frames;
    };
    const Case cases[] = {
        {0, false, HitStop::standardFrames}, {0, true, HitStop::heavyFrames}, {7, false, 7}, {-1, true, 0}};
    for (const Case& c : cases) {
        DamageObject d;
        d.hitStop = c.hitStop;
        d.knockDown = c.knockDown;
        EXPECT_EQ(HitStop::FramesFor(d), c.frames) << c.hitStop << (c.knockDown ? " knocking down" : "");
    }
}

TEST_F(HitStopTest, TheFightHoldsForExactlyTheFramesAndTheClockComesBack) {
    engine->Run(5);
    HitStop::Freeze(4);
    const float t0 = bv::Time::time;
    int held = 0;
    while (HitStop::Frozen() && held < 20) {
        engine->Frame();
        ++held;
        EXPECT_NEAR(bv::Time::time, t0, 1e-4f) << "frame " << held;
    }
    EXPECT_EQ(held, 4);
    engine->Frame();
    engine->Frame();
    EXPECT_FLOAT_EQ(bv::Time::timeScale, 1.0f);
    EXPECT_GT(bv::Time::time, t0 + 0.01f);

    // A second blow inside the freeze stretches it to its own end, not on top.
    HitStop::Freeze(3);
    engine->Frame();
    HitStop::Freeze(3);
    int more = 1;
    while (HitStop::Frozen() && more < 20) {
        engine->Frame();
        ++more;
    }
    EXPECT_EQ(more, 4);
    EXPECT_EQ(HitStop::stops, 2);
    EXPECT_EQ(HitStop::frozenFrames, 8);
}

TEST_F(HitStopTest, APauseOrASlowMotionThatStartsDuringTheFreezeIsLeftAlone) {
    for (const float other : {0.0f, 0.3f}) {
        engine->Run(2);
        HitStop::Freeze(3);
        engine->Frame();
        bv::Time::timeScale = other;  // the pause screen, a slow motion
        engine->Run(6);
        EXPECT_FLOAT_EQ(bv::Time::timeScale, other);
        EXPECT_FALSE(HitStop::Frozen());
        bv::Time::timeScale = 1.0f;
    }
    // While paused, a blow freezes nothing and the pause stays.
    bv::Time::timeScale = 0.0f;
    HitStop::Freeze(3);
    EXPECT_FALSE(HitStop::Frozen());
    EXPECT_FLOAT_EQ(bv::Time::timeScale, 0.0f);
}

}  // namespace
