/*
 * Fixes the rotation conventions of Quaternion: left-handed turns, Euler order, right-to-left
 * composition and short-arc interpolation. Most tests run a table of cases, either rotating a
 * known vector or comparing whole rotations through SameRotation, which accepts q and -q alike.
 * Euler angles are compared modulo 360, because several triples can describe one rotation. Angles
 * passed to and returned by these calls are in degrees.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"

namespace bv {
namespace {

using bv::testing::Near;
using bv::testing::SameAngle;
using bv::testing::SameRotation;

// Positive angles turn clockwise when looking along the axis: +Y turns forward to right.
TEST(MathQuaternion, AngleAxisRotatesVectorsLeftHanded) {
    struct Case {
        Vector3 axis;
        float angle;
        Vector3 in, out;
    };
    // Each axis gets quarter turns that pin its direction. The row with axis (0, 5, 0) shows that
    // axis length has no effect on the turn and that the vector keeps its length of 2. A zero axis
    // has no direction, so the vector must come back unturned.
    const Case cases[] = {
        {Vector3::up(), 90, Vector3::forward(), Vector3::right()},
        {Vector3::up(), 90, Vector3::right(), Vector3::back()},
        {Vector3::up(), -90, Vector3::forward(), Vector3::left()},
        {Vector3::up(), 180, Vector3::forward(), Vector3::back()},
        {Vector3::right(), 90, Vector3::forward(), Vector3::down()},
        {Vector3::right(), 90, Vector3::up(), Vector3::forward()},
        {Vector3::forward(), 90, Vector3::right(), Vector3::up()},
        {Vector3::forward(), 90, Vector3::up(), Vector3::left()},
        {Vector3(0, 5, 0), 90, Vector3(0, 0, 2), Vector3(2, 0, 0)},  // axis length and vector length
        {Vector3::zero(), 90, Vector3::forward(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.in, c.out)) << c.axis << " " << c.angle;
    }
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    // Z first, then X, then Y: each pair below gives a different answer in any other order.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
    // Z turns up to left, X leaves left alone, and Y then turns left to forward. Applying Y first
    // would leave up in place and end at left.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
    // Z turns right to up, then X turns up to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 90, 0}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts on a vector first, so reading from the right gives Z, X, Y.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    }
}

TEST(MathQuaternion, EulerAnglesRoundTripInto0To360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative inputs come back shifted by a full turn, so -10 is expected as 350, and 360 or 720
    // as 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{350, 200, 100}, {350, 200, 100}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{80, 10, 350}, {80, 10, 350}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 720}, {0, 0, 0}},
        // Pitch past vertical comes back as the equivalent with x in -90..90.
        {{180, 0, 0}, {0, 180, 180}},
        {{120, 30, 0}, {60, 210, 180}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // SameAngle ignores whole turns, so the 0..360 range needs its own two checks. It also
        // lets a result just under 360 match an expected 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in;
            EXPECT_LT(e[i], 360.0f) << c.in;
            EXPECT_TRUE(SameAngle(e[i], c.out[i])) << c.in << " -> " << e;
        }
        // Rebuilding from the returned angles checks that the three components work together as
        // one rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in))) << c.in;
    }
}

TEST(MathQuaternion, EulerAnglesSurviveGimbalLock) {
    // At a pitch of 90 the Y and Z turns share one axis and only their difference counts: (90, 10,
    // 40) is the same rotation as (90, 330, 0). At -90, or 270, it is their sum that counts.
    const Vector3 cases[] = {{90, 30, 0}, {90, 10, 40}, {270, 60, 20}, {-90, 0, 0}};
    for (const Vector3& in : cases) {
        Quaternion q = Quaternion::Euler(in);
        // The original angles cannot be recovered from such a rotation, so only the rebuilt
        // rotation is compared.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q)) << in << " -> " << q.eulerAngles();
    }
}

TEST(MathQuaternion, LookRotationAimsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up;
        Vector3 euler;  // expected eulerAngles
    };
    // The rows cover level headings, pitch, roll and a forward parallel to up. With right as the
    // up vector the object rolls by -90 degrees, reported as 270.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::left(), Vector3::up(), {0, 270, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {Vector3(1, 0, 1), Vector3::up(), {0, 45, 0}},
        {Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}},  // looking down is a positive pitch
        {Vector3::forward(), Vector3::right(), {0, 0, 270}},
        {Vector3::forward(), Vector3::down(), {0, 0, 180}},
        {Vector3(0, 1, 0), Vector3::up(), {270, 0, 0}},  // up parallel to forward: shortest turn
        {Vector3(0, -1, 0), Vector3::up(), {90, 0, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        EXPECT_TRUE(Near(q * Vector3::forward(), f)) << c.forward;
        // The result's up must be perpendicular to forward, so the requested up is compared only
        // after its part along forward is removed.
        Vector3 upOnPlane = Vector3::ProjectOnPlane(c.up, f);
        // When up is parallel to forward nothing is left to normalise. Those rows rely on the
        // Euler comparison below to fix the roll.
        if (upOnPlane.sqrMagnitude() > 1e-6f) {
            EXPECT_TRUE(Near(q * Vector3::up(), upOnPlane.normalized())) << c.up;
        }
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler)))
            << c.forward << " " << c.up << " " << q.eulerAngles();
    }
    // Up that is not perpendicular is straightened, forward wins.
    Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1), Vector3(0, 1, 1));
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3(1, 0, 1).normalized()));
    // The part of (0, 1, 1) along the forward direction is (0.5, 0, 0.5); subtracting it leaves
    // (-0.5, 1, 0.5).
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3(-0.5f, 1, 0.5f).normalized()));
    // A zero forward has no direction to aim at, and identity is the expected fallback.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

TEST(MathQuaternion, RotateTowardsStepsAndStops) {
    struct Case {
        Quaternion from, to;
        // The step is the limit in degrees; angleFromStart is how far the result should really
        // have turned, which is less when the target is nearer than the step.
        float step, angleFromStart;
    };
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {Quaternion::identity(), yaw90, 30, 30},
        {Quaternion::identity(), yaw90, 90, 90},
        {Quaternion::identity(), yaw90, 500, 90},  // never passes the target
        {Quaternion::identity(), yaw90, 0, 0},
        {Quaternion::Euler(0, 0, 40), Quaternion::Euler(0, 0, 40), 10, 0},
        {Quaternion::Euler(10, 0, 0), Quaternion::Euler(10, 120, 0), 45, 45},
    };
    for (const Case& c : cases) {
        Quaternion r = Quaternion::RotateTowards(c.from, c.to, c.step);
        float total = Quaternion::Angle(c.from, c.to);
        EXPECT_NEAR(Quaternion::Angle(c.from, r), c.angleFromStart, 0.05f) << c.step;
        // Checked together with the angle from the start, this places the result on the direct
        // arc: a 30 degree step of 90 must leave 60. A turn in some other direction could meet the
        // first check but not this one.
        EXPECT_NEAR(Quaternion::Angle(r, c.to), total - c.angleFromStart, 0.05f) << c.step;
    }
    Quaternion partial = Quaternion::RotateTowards(Quaternion::identity(), yaw90, 30);
    // Angle has no sign, so the yaw itself is read to show that the turn goes toward +90.
    EXPECT_TRUE(SameAngle(partial.eulerAngles().y, 30.0f));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), yaw90, 90), yaw90));
}

TEST(MathQuaternion, FromToAndInverse) {
    struct Case {
        Vector3 from, to;
    };
    // The forward/back and up/down pairs are exact opposites, whose cross product is zero and so
    // gives no axis; a perpendicular one has to be found another way.
    const Case cases[] = {{Vector3::forward(), Vector3::right()},
                          {Vector3::up(), Vector3(1, 1, 0)},
                          {Vector3::forward(), Vector3::back()},
                          {Vector3::up(), Vector3::down()},
                          {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // A rotation keeps length, so both sides are normalised before comparing, as the pairs
        // differ in length.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * c.from), c.from));
    }
    // Turning around keeps up where it was.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up()));
    Quaternion q = Quaternion::Euler(30, 40, 50);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
}

TEST(MathQuaternion, CompositionAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // pitch first: forward -> down, then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    // yaw first: forward -> right, then pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
}

TEST(MathQuaternion, InterpolationTakesTheShortArc) {
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Halfway along, Lerp and Slerp meet by symmetry. The blended quaternion must also be
    // normalised: its raw length would be about 0.92, which SameRotation would reject.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // Without the clamp, t = 2 carries the 90 degree turn on to 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // -b is the same rotation; interpolation must not go the long way round.
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    // Without a sign flip the path to -b would cover 270 degrees the other way, and its midpoint
    // would be a yaw of -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Equality has to ignore the overall sign as well, since all four components differ here.
    EXPECT_EQ(b, nb);
    EXPECT_NEAR(Quaternion::Angle(a, nb), 90.0f, 1e-3f);
    // The short way between yaw 10 and yaw 350 passes through 0, so the angle is 20 and not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
}

TEST(MathQuaternion, ToAngleAxisInvertsAngleAxis) {
    float angle;
    Vector3 axis;
    // The axis goes in with length 1.41 and is expected back as a unit vector.
    Quaternion::AngleAxis(70, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
}

}  // namespace
}  // namespace bv
