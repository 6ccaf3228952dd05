/*
 * Returns gtest AssertionResults, so EXPECT_TRUE can print both operands. Vectors and colours
 * compare per component, rotations by dot product and angles by wrapped difference.
 */
#pragma once
// Tolerant comparisons for maths tests: report the failing values, not just "false".
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bv::testing {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

/// Same rotation (q and -q are equal).
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // default tolerance admits about 1.6 degrees. Both inputs must be unit length for that to
    // hold.
    if (std::fabs(Quaternion::Dot(a, b)) >= 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

inline ::testing::AssertionResult Near(const Color& a, const Color& b, float tol = 1e-3f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

/// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngle(float a, float b, float tol = 1e-2f) {
    // std::remainder gives the nearest signed difference, within -180..180, so 359.995 against 0
    // yields 0.005 rather than 359.995.
    float d = std::fabs(std::remainder(a - b, 360.0f));
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace bv::testing
