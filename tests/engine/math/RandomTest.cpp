/*
 * Tests the static Random generator, whose state is shared by every draw. Each test therefore
 * calls InitState first, so its results do not depend on which tests ran before it. Ranges are
 * checked by drawing many values, while reproducibility is checked by replaying a seed and by
 * comparing with fixed numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace bv {
namespace {

TEST(MathRandom, FloatRangeIncludesBothEnds) {
    Random::InitState(42);
    float lo = 10, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 20000 draws over a width of 3, about 67 should fall in each 0.01 band at the ends, so
    // the extremes get this close.
    EXPECT_LT(lo, 2.01f);
    EXPECT_GT(hi, 4.99f);
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(5.0f, -5.0f);  // reversed bounds still stay inside
        ASSERT_GE(r, -5.0f);
        ASSERT_LE(r, 5.0f);
    }
}

TEST(MathRandom, IntRangeExcludesUpperBound) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = Random::Range(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The set proves that every value from -1 to 2 turns up, while the asserts above only prove
    // that nothing else does.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed int range has no valid value, so the first argument comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(0, 1), 0);
    // The widest span does not overflow.
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, which does not fit in an int, so the width must be computed in a
        // wider or unsigned type.
        int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(MathRandom, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::insideUnitSphere().x);
        }
        // A raw engine draw at the end also compares the engine's position, so a differing number
        // of draws consumed earlier would show up.
        out.push_back(static_cast<float>(Random::Engine()()));
        return out;
    };
    Random::InitState(1234);
    EXPECT_EQ(Random::Seed(), 1234u);
    auto a = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), a);
    Random::InitState(1235);
    EXPECT_NE(draw(), a);
}

TEST(MathRandom, SequenceIsPinnedAcrossPlatforms) {
    // Replays depend on these exact values; they use only raw mt19937 output, never std distributions.
    Random::InitState(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
    // A change in how many engine outputs a draw uses, or in how they map to the range, changes
    // this list and with it every recorded sequence.
    EXPECT_EQ(ints, (std::vector<int>{45, 39, 24, 68, 63, 13}));
}

TEST(MathRandom, GeometricDraws) {
    Random::InitState(99);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotationUniform();
        // A quaternion's dot product with itself is its squared length, so this checks that the
        // result is a unit rotation.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace bv
