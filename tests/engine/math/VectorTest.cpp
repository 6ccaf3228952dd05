/*
 * Checks Vector3 and a few Vector2 operations against hand-worked values, including what happens
 * with zero-length input. Cross products and signed angles follow the left-handed basis, and one
 * test ties their sign to Quaternion::AngleAxis so the two classes cannot drift apart. SmoothDamp
 * alone is run as a sequence, carrying position and velocity from step to step.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bv {
namespace {

using bv::testing::Near;

TEST(MathVector, CrossFollowsLeftHandedBasis) {
    struct Case {
        Vector3 a, b, out;
    };
    // Going round the cycle right, up, forward gives a positive axis, and swapping the operands
    // flips the sign. The last row shows the length: 2 * 3 = 6 for perpendicular inputs.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::forward()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::forward(), Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::back()},
        {Vector3(2, 0, 0), Vector3(0, 3, 0), Vector3(0, 0, 6)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.out)) << c.a << " x " << c.b;
}

TEST(MathVector, EqualityUsesDistanceTolerance) {
    // These pairs bracket the tolerance: a gap of about 1e-6 counts as equal and one of 1e-4 does
    // not. Exact comparison would fail on ordinary rounding.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.000001f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0001f, 2, 3));
    EXPECT_EQ(Vector2(1, 2), Vector2(1, 2.000001f));
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2.001f));
}

TEST(MathVector, LengthsAndNormalisation) {
    Vector3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(v.normalized(), Vector3(0.6f, 0, 0.8f)));
    // Too short to have a direction: zero, not NaN.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    Vector3 w(0, 0, 2);
    w.Normalize();
    EXPECT_EQ(w, Vector3::forward());
    // The differences are 0, 3 and 4, giving a length of 5.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(MathVector, AnglesAgreeWithRotationSign) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f);
    // A zero vector has no direction; 0 is expected in place of the NaN that dividing by its
    // length would give.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // SignedAngle about an axis has the same sign as AngleAxis about it.
    const float angles[] = {-170.0f, -90.0f, -30.0f, 10.0f, 90.0f, 135.0f};
    const Vector3 axes[] = {Vector3::up(), Vector3::right(), Vector3::forward()};
    for (const Vector3& axis : axes) {
        // The cross product makes the start vector perpendicular to the axis, so the angle between
        // start and end is the full turn. A part along the axis would stay put and make the
        // measured angle smaller. The helper vector is parallel to none of the three axes, so the
        // product is never zero.
        Vector3 from = Vector3::Cross(axis, Vector3(0.3f, 0.5f, 0.7f)).normalized();
        for (float a : angles) {
            Vector3 to = Quaternion::AngleAxis(a, axis) * from;
            EXPECT_NEAR(Vector3::SignedAngle(from, to, axis), a, 1e-2f) << axis << " " << a;
        }
    }
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    // In 2D, turning from right to up, counter-clockwise, is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
}

TEST(MathVector, StepsLimitsAndProjections) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 30.0f), Vector3(10, 0, 0)));
    // The length 10 is over the limit of 5, so the vector is halved with its direction kept; the
    // next check leaves a short vector alone.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 1, 0), 5.0f), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    // Projecting divides by the squared length of the second vector, so a zero one needs its own
    // answer, which is zero.
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5)));
    // Reflection is v - 2 * dot(v, n) * n: the dot product is -1, so twice the normal is added and
    // y goes from -1 to 1.
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::Lerp(Vector3::zero(), Vector3(10, 0, 0), 2.0f), Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::zero(), Vector3(10, 0, 0), 2.0f), Vector3(20, 0, 0)));
    EXPECT_TRUE(Near(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12)));
    EXPECT_TRUE(Near(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3)));
    EXPECT_TRUE(Near(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4)));
    Vector3 v(1, 2, 3);
    // Writing through the index must change v itself; the sum 1 + 7 + 3 = 11 would be 6 on a copy.
    v[1] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 11.0f);
}

TEST(MathVector, SlerpAndRotateTowardsTurnThroughTheArc) {
    // Direction and length blend separately: halfway lies at 45 degrees with length 2, midway
    // between 1 and 3. A straight Lerp would lean toward the longer vector.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
                     Vector3(1, 0, 1).normalized() * 2.0f));
    // The step is in radians, unlike Quaternion::RotateTowards, and the last argument limits the
    // change in length, here to none.
    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 30.0f * Mathf::Deg2Rad, 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), r), 30.0f, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.0f, 1e-5f);
    // A step of 10 radians is far beyond the quarter turn, so the result must stop on the target.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 0.0f), Vector3::right()));
}

TEST(MathVector, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 p = Vector3::zero(), vel = Vector3::zero();
    Vector3 target(3, 0, 4);
    // 150 steps of 0.02 s are 3 s, fifteen smoothing times, enough to arrive within 0.01.
    for (int i = 0; i < 150; ++i) {
        p = Vector3::SmoothDamp(p, target, vel, 0.2f, Mathf::Infinity, 0.02f);
        // The motion starts at the origin and the target has length 5, so a greater magnitude
        // means the target was passed.
        ASSERT_LE(p.magnitude(), 5.0f + 1e-4f);
    }
    EXPECT_TRUE(Near(p, target, 1e-2f));
}

}  // namespace
}  // namespace bv
