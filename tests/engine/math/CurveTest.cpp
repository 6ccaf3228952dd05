/*
 * Checks how animation curves interpolate, wrap and keep their keys in order. Evaluation is
 * compared with hand-worked cubic values, and key editing is followed through the returned
 * indices, where -1 means the edit was refused. Each test builds its own curves, but steps within
 * a test build on earlier edits or wrap modes.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace bv {
namespace {

TEST(MathCurve, HermiteBetweenKeysUsesTangentsScaledBySpan) {
    // Flat ends: the classic smoothstep shape.
    AnimationCurve ease({Keyframe(0, 0), Keyframe(1, 1)});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    // A slope of 1 leaving a key at 0, over a span of 2 seconds: h10(0.5) * 2 * 1 = 0.25.
    AnimationCurve bump({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)});
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.25f);
    // Hits every key exactly.
    AnimationCurve three({Keyframe(0, 1, 0, 3), Keyframe(1, 4, -2, 5), Keyframe(3, -1, 1, 0)});
    EXPECT_FLOAT_EQ(three.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(three.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(three.Evaluate(3), -1);
}

TEST(MathCurve, ClampsOutsideKeysAndHandlesSparseCurves) {
    AnimationCurve c({Keyframe(1, 10), Keyframe(2, 20)});
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(50), 20);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(3, 7)}).Evaluate(-1), 7);
    // NaN compares false with every key time, so it needs a defined answer: the first key's value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 10);
}

TEST(MathCurve, WrapModesLoopAndPingPong) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 10);
    c.postWrapMode = CurveWrapMode::Loop;
    // The curve rises 5 per second over 2 seconds. Looping maps 2.5 to 0.5, giving 2.5; ping-pong
    // below reflects it to 1.5, giving 7.5.
    EXPECT_NEAR(c.Evaluate(2.5f), 2.5f, 1e-4f);
    c.postWrapMode = CurveWrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(2.5f), 7.5f, 1e-4f);
    c.preWrapMode = CurveWrapMode::Loop;
    // Before the first key, looping maps -0.5 to 1.5, again 7.5.
    EXPECT_NEAR(c.Evaluate(-0.5f), 7.5f, 1e-4f);
}

TEST(MathCurve, FactoryCurves) {
    AnimationCurve lin = AnimationCurve::Linear(0, 2, 4, 10);
    const float ts[] = {0, 1, 2.5f, 4};
    for (float t : ts) EXPECT_NEAR(lin.Evaluate(t), 2 + 2 * t, 1e-4f) << t;
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    EXPECT_NEAR(ease.Evaluate(1), 5, 1e-4f);
    // SmoothStep takes a fraction of the span, so 0.5 of 2 seconds is passed as 0.25.
    EXPECT_NEAR(ease.Evaluate(0.5f), Mathf::SmoothStep(0, 10, 0.25f), 1e-4f);
    AnimationCurve k = AnimationCurve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(k.Evaluate(0.3f), 3);
    EXPECT_EQ(k.length(), 2);
}

TEST(MathCurve, InfiniteTangentMakesAStep) {
    // An infinite tangent cannot go through the cubic formula; the segment holds the left value
    // until the next key's time.
    AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, Mathf::Infinity, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(MathCurve, KeysStaySortedAndUnique) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(Keyframe(2, 20)), 0);
    // The returned index is the sorted position, so the earlier time goes in at 0 and pushes the
    // first key to 1.
    EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(Keyframe(1, 99)), -1);  // same time
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys()[1].value, 10);
    // Added between two keys on a line, the key's smoothed tangent follows the line.
    EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 10);
    // Moving the key at 0 to time 5 re-sorts it behind those at 1 and 2, so its index becomes 2
    // and key 0 is now the one at time 1.
    EXPECT_EQ(c.MoveKey(0, Keyframe(5, 50)), 2);
    EXPECT_FLOAT_EQ(c.keys()[0].time, 1);
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1);  // collides; key stays
    EXPECT_FLOAT_EQ(c.keys()[0].time, 1);
    c.RemoveKey(0);
    c.RemoveKey(9);  // out of range: ignored
    EXPECT_EQ(c.length(), 2);
    AnimationCurve unsorted({Keyframe(1, 1), Keyframe(0, 0)});
    EXPECT_FLOAT_EQ(unsorted.keys()[0].time, 0);
}

}  // namespace
}  // namespace bv
