// The exact distances behind the overlap queries and capsule contacts, against dense sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/ShapeDistance.h"

namespace bv::detail {
namespace {

constexpr int kSamples = 2000;

// Braces make the three draws run in x, y, z order; as plain call arguments their order would be
// unspecified.
btVector3 RandomPoint(std::mt19937& rng, float extent) {
    std::uniform_real_distribution<float> u(-extent, extent);
    return {u(rng), u(rng), u(rng)};
}

TEST(ShapeDistance, SegmentToBoxIsTheSmallestDistanceOfAnyPointOfTheSegment) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> size(0.05f, 2.0f);
    for (int round = 0; round < 300; ++round) {
        const btVector3 half(size(rng), size(rng), size(rng));
        const btVector3 p0 = RandomPoint(rng, 3.0f);
        // Some segments are points, some run along an axis, the rest anywhere.
        btVector3 p1 = round % 10 == 0 ? p0 : RandomPoint(rng, 3.0f);
        if (round % 10 == 1) p1 = p0 + btVector3(4.0f, 0.0f, 0.0f);
        float t;
        const float exact = SegmentBoxDist2(p0, p1, half, t);
        float sampled = BT_LARGE_FLOAT;
        for (int i = 0; i <= kSamples; ++i)
            sampled = std::min(sampled, PointBoxDist2(p0.lerp(p1, float(i) / kSamples), half));
        SCOPED_TRACE(round);
        // No sample can beat the true minimum, so this side of the bound needs room for rounding
        // only.
        EXPECT_LE(exact, sampled + 1e-5f);
        // Endpoints differ by at most 6 per axis, so a segment is at most about 10.4 long and a
        // sample lies within 0.0026 of the true nearest point, under the 3e-3 allowed.
        EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 3e-3f);
        // The returned t has to name the point that gives the distance, not just accompany a
        // correct number.
        EXPECT_NEAR(PointBoxDist2(p0.lerp(p1, t), half), exact, 1e-4f);
    }
}

TEST(ShapeDistance, SegmentToSegmentIsTheSmallestDistanceOfAnyPair) {
    std::mt19937 rng(9);
    for (int round = 0; round < 200; ++round) {
        const btVector3 p0 = RandomPoint(rng, 2.0f), q0 = RandomPoint(rng, 2.0f);
        btVector3 p1 = RandomPoint(rng, 2.0f), q1 = RandomPoint(rng, 2.0f);
        // Parallel segments can have many closest pairs, so s and t are checked by the distance
        // they give, not by value.
        if (round % 8 == 0) q1 = q0 + (p1 - p0) * 0.5f;  // parallel
        if (round % 8 == 1) p1 = p0;                     // a point against a segment
        float s, t;
        const float exact = SegmentSegmentDist2(p0, p1, q0, q1, s, t);
        float sampled = BT_LARGE_FLOAT;
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 200; ++j)
                sampled = std::min(sampled, p0.lerp(p1, i / 200.0f).distance2(q0.lerp(q1, j / 200.0f)));
        SCOPED_TRACE(round);
        EXPECT_LE(exact, sampled + 1e-5f);
        EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 2e-2f);
        EXPECT_NEAR(p0.lerp(p1, s).distance2(q0.lerp(q1, t)), exact, 1e-4f);
    }
}

}  // namespace
}  // namespace bv::detail
