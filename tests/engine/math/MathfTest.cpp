/*
 * Pins the scalar helpers of Mathf to worked results, with the stress on edges: ties, overflow,
 * NaN, equal bounds, wrap points and zero time steps. Most checks are single pure calls. The
 * SmoothDamp loops instead feed each result and the same velocity variable into the next call, so
 * their steps depend on order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace bv {
namespace {

TEST(MathMathf, RoundHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The 0.49 and 0.51 rows
    // bracket a tie to show that other values still go to the nearest integer.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},  {3.5f, 4},  {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-0.51f, -1},
                          {3.7f, 4},   {-3.7f, -4}, {0.0f, 0},  {7.0f, 7},  {-7.0f, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
}

TEST(MathMathf, IntConversionsSaturateAndMapNanToZero) {
    // Casting a float outside the int range, or a NaN, is undefined in C++, so the helpers have to
    // settle these inputs before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathMathf, LerpClampsButUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    // The unclamped value is 10 + 10 * t, so t = -1 gives 0 and t = 2 gives 30; the clamped form
    // holds at 10 and 20.
    const Case cases[] = {{-1.0f, 10.0f, 0.0f},
                          {0.0f, 10.0f, 10.0f},
                          {0.25f, 12.5f, 12.5f},
                          {1.0f, 20.0f, 20.0f},
                          {2.0f, 20.0f, 30.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // Equal bounds would divide by zero; the expected answer is 0 wherever the value lies.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
}

TEST(MathMathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive here, whereas reading the
    // sign bit would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(MathMathf, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result takes the sign of the length: -1 goes up by one period to 2, where std::fmod
    // would leave -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 3 and then comes back by the remaining 1, which gives 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 is half a turn away, which could be read as either sign; the positive one is expected.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // Takes the short way round and does not wrap the result.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The 20 degree gap fits within the step, so the target comes back as it was passed, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathMathf, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(MathMathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The easing is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625 of the way to 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathMathf, SmoothDampApproachesWithoutOvershoot) {
    float x = 0.0f, v = 0.0f, prev = 0.0f;
    // 100 steps of 0.02 s make 2 s, ten times the smoothing time, long enough to settle within
    // 0.01.
    for (int i = 0; i < 100; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.2f, Mathf::Infinity, 0.02f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    // Speed limit: 5 units/s for 0.1 s moves at most 0.5.
    float y = 0.0f, vy = 0.0f;
    for (int i = 0; i < 5; ++i) y = Mathf::SmoothDamp(y, 100.0f, vy, 0.1f, 5.0f, 0.02f);
    EXPECT_LE(y, 0.5f + 1e-4f);
    // A zero frame leaves things as they are instead of dividing by zero.
    float z = 1.0f, vz = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(z, 5.0f, vz, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    // The velocity must survive as well, or the next real frame would start from a different
    // speed.
    EXPECT_EQ(vz, 2.0f);
}

TEST(MathMathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance grows with the operands: 0.5 at a million is a relative difference of 5e-7,
    // while 0.001 at 1 is too much.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(MathMathf, PerlinNoiseIsSmoothBoundedAndRepeatable) {
    // Gradient noise is zero at integer coordinates, and 0.5 is the middle of the 0..1 output
    // range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);  // grid points
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // The path crosses many cells, with x running from -40 to about 46, so negative
        // coordinates are covered too.
        float x = -40.0f + i * 0.043f, y = i * 0.017f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        ASSERT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f) << x << "," << y;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_LT(lo, 0.3f);  // actually varies
    EXPECT_GT(hi, 0.7f);
}

}  // namespace
}  // namespace bv
