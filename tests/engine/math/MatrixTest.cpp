/*
 * Checks the matrix builders by pushing points through them and comparing with results worked out
 * by hand or by quaternion. World space is left-handed with +Z forward, while view space looks
 * down -Z, so the view and projection tests hinge on that flip. Transforms compose right to left,
 * as in projection * view.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Matrix4x4.h"

namespace bv {
namespace {

using bv::testing::Near;
using bv::testing::SameRotation;

TEST(MathMatrix, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 pos(1, 2, 3);
    const Quaternion rot = Quaternion::Euler(10, 70, -20);
    const Vector3 scale(2, 0.5f, 3);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-2, 3, 5}};
    for (const Vector3& p : points) {
        // The reference is built without a matrix: scale along the object's own axes, then turn,
        // then move. Non-uniform scale makes the order matter.
        Vector3 expected = pos + rot * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected)) << p;
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << p;
        // Directions ignore translation, so pos is absent from this expectation.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p))) << p;
    }
    EXPECT_TRUE(Near(m.GetPosition(), pos));
    EXPECT_TRUE(Near(m.lossyScale(), scale));
    EXPECT_TRUE(SameRotation(m.rotation(), rot));
    // Column-major storage: translation sits in elements 12..14.
    EXPECT_FLOAT_EQ(m.data()[12], 1.0f);
    // Access is (row, column), so (1, 3) is the y translation, pos.y = 2.
    EXPECT_FLOAT_EQ(m(1, 3), 2.0f);
}

TEST(MathMatrix, InverseTransposeAndSingular) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(4, -1, 2), Quaternion::Euler(30, 60, 90), Vector3(1, 2, 3));
    Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    EXPECT_FLOAT_EQ(m.transpose()(0, 3), m(3, 0));
    // The determinant is the product of the scales, 1 * 2 * 3 = 6, since a rotation contributes 1
    // and translation nothing.
    EXPECT_NEAR(m.determinant(), 6.0f, 1e-4f);
    // Flattening y makes the determinant 0, so there is no inverse; the zero matrix is the
    // expected signal for that.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(MathMatrix, PerspectiveMapsNearAndFarToGlClipDepth) {
    Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100.0f);
    // MultiplyPoint has to divide by w for this to hold. Visible points have negative z, so the
    // near plane at z = -0.5 lands on -1 and the far plane on +1.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -0.5f)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -100.0f)).z, 1.0f, 1e-4f);
    // Top edge of a 60 degree vertical view at depth 1 is tan(30).
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, std::tan(30.0f * Mathf::Deg2Rad), -1)).y, 1.0f, 1e-5f);
}

TEST(MathMatrix, WorldToCameraLooksDownNegativeZ) {
    struct Case {
        Vector3 camPos;
        Quaternion camRot;
        Vector3 world, view;
    };
    // Each view position is the world point in the camera's own axes with z negated. In the first
    // row the origin lies 10 ahead of the camera, so its view z is -10.
    const Case cases[] = {
        {Vector3(0, 0, -10), Quaternion::identity(), Vector3(0, 0, 0), Vector3(0, 0, -10)},
        {Vector3(0, 0, -10), Quaternion::identity(), Vector3(2, 1, -10), Vector3(2, 1, 0)},
        // Camera turned to face world -Z: world +X is on its left.
        {Vector3(0, 0, 10), Quaternion::Euler(0, 180, 0), Vector3(3, 0, 0), Vector3(-3, 0, -10)},
        // Camera facing world +X: world +Z is on its left.
        {Vector3::zero(), Quaternion::Euler(0, 90, 0), Vector3(5, 0, 2), Vector3(-2, 0, -5)},
        {Vector3(0, 5, 0), Quaternion::Euler(90, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, -5)},
    };
    for (const Case& c : cases) {
        Matrix4x4 v = Matrix4x4::WorldToCamera(c.camPos, c.camRot);
        EXPECT_TRUE(Near(v.MultiplyPoint3x4(c.world), c.view)) << c.camPos << " " << c.world;
    }
    // Eye and target give the same camera as the row with a 180 degree yaw, so the same point must
    // land in the same place.
    Matrix4x4 lookAt = Matrix4x4::LookAtView(Vector3(0, 0, 10), Vector3::zero());
    EXPECT_TRUE(Near(lookAt.MultiplyPoint3x4(Vector3(3, 0, 0)), Vector3(-3, 0, -10)));
    // Through the projection: +X lands on the left half of the screen.
    Matrix4x4 vp = Matrix4x4::Perspective(60, 1, 0.3f, 100) * lookAt;
    EXPECT_LT(vp.MultiplyPoint(Vector3(3, 0, 0)).x, 0.0f);
}

TEST(MathMatrix, LookAtPlacesObjectFacingTarget) {
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 0, 0), Vector3(1, 0, 5), Vector3::up());
    // Unlike a view matrix, this one maps object space to world space and aims +Z at the target:
    // one unit forward from (1, 0, 0) is (1, 0, 1).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), Vector3(1, 0, 1)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::right()), Vector3::right()));
}

}  // namespace
}  // namespace bv
