/*
 * Checks planes, axis-aligned boxes and view frustums against positions worked out by hand.
 * Frustum planes point inward, so a box is culled when it lies wholly behind one of them. The
 * frustum fixture supplies one fixed camera, and a separate test compares the camera and matrix
 * ways of building the planes.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Plane.h"

namespace bv {
namespace {

using bv::testing::Near;

TEST(MathGeometry, PlaneDistanceSideAndConstruction) {
    Plane p(Vector3(0, 5, 0), Vector3(0, 2, 0));  // normal is normalised
    EXPECT_TRUE(Near(p.normal, Vector3::up()));
    // The distance is -Dot(normal, point), here -2, so a point's signed distance is Dot(normal,
    // point) + distance.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    struct Case {
        Vector3 point;
        float dist;
        bool side;
    };
    // For this plane the signed distance is y - 2. A point exactly on the plane counts as not on
    // the positive side.
    const Case cases[] = {{{5, 5, 5}, 3, true}, {{0, 0, 0}, -2, false}, {{9, 2, -9}, 0, false}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(p.GetDistanceToPoint(c.point), c.dist) << c.point;
        EXPECT_EQ(p.GetSide(c.point), c.side) << c.point;
    }
    // Three points: normal follows Cross(b - a, c - a).
    Plane tri(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    // b - a is +Z and c - a is +X, whose cross product is +Y. Swapping b and c would turn the
    // normal over.
    EXPECT_TRUE(Near(tri.normal, Vector3::up()));
    EXPECT_FLOAT_EQ(tri.distance, -1.0f);
    EXPECT_TRUE(Near(p.ClosestPointOnPlane(Vector3(1, 7, 1)), Vector3(1, 2, 1)));
}

TEST(MathGeometry, PlaneRaycast) {
    Plane ground(Vector3::up(), Vector3::zero());
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // Ray normalises its direction, so the slanted ray reports a true length: 5 down and 5 along
    // make 5 * sqrt(2).
    const Case cases[] = {
        {Ray(Vector3(0, 5, 0), Vector3::down()), true, 5},
        {Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), true, 5 * std::sqrt(2.0f)},
        {Ray(Vector3(0, 5, 0), Vector3::up()), false, -5},    // plane behind the ray
        {Ray(Vector3(0, 5, 0), Vector3::right()), false, 0},  // parallel
    };
    for (const Case& c : cases) {
        // The odd start value shows that Raycast writes enter even on a miss: a negative distance
        // when the plane is behind, 0 when parallel.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray.direction;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray.direction;
    }
}

TEST(MathGeometry, BoundsOps) {
    // The second argument is the full size, so the box runs from 0 to 2 on each axis and its
    // extents are 1.
    Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(b.min(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.extents, Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(2, 2, 2)));  // faces are inside
    EXPECT_TRUE(b.Contains(Vector3(1, 0.5f, 1)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));

    EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 1, 1), Vector3(2, 2, 2))));           // touching
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(1, 1, 1), Vector3(0.1f, 0.1f, 0.1f))));  // inside
    // This box starts at y = 2.5, half a unit above the top face at 2.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(1, 3.5f, 1), Vector3(2, 2, 2))));

    // Each axis is clamped on its own: 5 goes to 2, 1 stays, -3 goes to 0. A point already inside
    // comes back unchanged.
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(5, 1, -3)), Vector3(2, 1, 0)));
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f)));

    // Encapsulate grows b in place, so the checks from here on depend on the order of the calls.
    b.Encapsulate(Vector3(3, -1, 1));
    EXPECT_TRUE(Near(b.min(), Vector3(0, -1, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(3, 2, 2)));
    // The added box spans (-1, -1, 4) to (1, 1, 6), so only min x and max z move.
    b.Encapsulate(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -1, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(3, 2, 6)));

    Bounds s;
    s.SetMinMax(Vector3(-1, 0, 2), Vector3(3, 4, 4));
    EXPECT_TRUE(Near(s.center, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(s.size(), Vector3(4, 4, 2)));

    float d = 0;
    EXPECT_TRUE(s.IntersectRay(Ray(Vector3(1, 2, -3), Vector3::forward()), d));
    // The ray starts at z = -3 and enters through the face at z = 2, 5 units on.
    EXPECT_NEAR(d, 5.0f, 1e-5f);
    EXPECT_FALSE(s.IntersectRay(Ray(Vector3(1, 2, -3), Vector3::back())));
    EXPECT_FALSE(s.IntersectRay(Ray(Vector3(10, 2, -3), Vector3::forward())));
}

// A camera at the origin looking along +Z with a 60 degree view.
class MathFrustum : public ::testing::Test {
protected:
    // The 60 degrees are the vertical angle. At depth 10 the view reaches 10 * tan(30) = 5.77 up
    // and, times 16/9, about 10.26 sideways; the box cases rest on these numbers.
    GeometryUtility::FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(
        Vector3::zero(), Quaternion::identity(), 60, 16.0f / 9.0f, 0.3f, 100);
};

// The order is left, right, bottom, top, near, far, and callers that index the array rely on it.
TEST_F(MathFrustum, PlanesAreOrderedAndPointInward) {
    EXPECT_GT(planes[0].normal.x, 0.1f);  // left plane faces right
    EXPECT_LT(planes[1].normal.x, -0.1f);
    EXPECT_GT(planes[2].normal.y, 0.1f);  // bottom plane faces up
    EXPECT_LT(planes[3].normal.y, -0.1f);
    EXPECT_TRUE(Near(planes[4].normal, Vector3::forward()));
    EXPECT_TRUE(Near(planes[5].normal, Vector3::back()));
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3(0, 0, 0.3f)), 0.0f, 1e-4f);
    // The tolerance is wider than for the near plane because float rounding grows with the
    // distance, here 100.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3(0, 0, 100)), 0.0f, 1e-2f);
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint(Vector3(0, 0, 10)), 0.0f);
}

TEST_F(MathFrustum, BoxesInsideAndOutside) {
    struct Case {
        Vector3 center;
        float size;
        bool visible;
    };
    // The last box spans x from -25 to -15 and z from 5 to 15. At depth 15 the view is about 15.4
    // wide to the left, so just one edge of the box reaches in, which is enough to keep it.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -10}, 1, false},    // behind
        {{-100, 0, 10}, 1, false},  // far left
        {{100, 0, 10}, 1, false},   // far right
        {{0, 50, 10}, 1, false},    // above
        {{0, 0, 200}, 1, false},    // beyond far
        {{0, 0, 0}, 1, true},       // straddles the near plane
        {{0, 0, 100}, 4, true},     // straddles the far plane
        {{-9, 0, 10}, 1, true},     // near the left edge, still in
        {{-20, 0, 10}, 10, true},   // mostly outside but crossing the left edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, Vector3::one() * c.size)),
                  c.visible)
            << c.center;
    }
}

TEST(MathGeometry, FrustumOfATurnedCamera) {
    // Camera at z = 10 facing back towards the origin.
    auto planes = GeometryUtility::CalculateFrustumPlanes(Vector3(0, 0, 10), Quaternion::Euler(0, 180, 0), 60,
                                                          1, 0.3f, 50);
    // Turned by 180 degrees, the camera has the origin 10 units ahead and z = 20 equally far
    // behind.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3::zero(), Vector3::one())));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds(Vector3(0, 0, 20), Vector3::one())));
    // Same result through the matrix overload.
    Matrix4x4 vp = Matrix4x4::Perspective(60, 1, 0.3f, 50) *
                   Matrix4x4::WorldToCamera(Vector3(0, 0, 10), Quaternion::Euler(0, 180, 0));
    // The matrix must be projection times view, so that points go from world to camera space
    // first.
    auto fromMatrix = GeometryUtility::CalculateFrustumPlanes(vp);
    for (int i = 0; i < 6; ++i) {
        // Comparing index by index requires both overloads to agree on plane order and direction,
        // and to scale the normals to length 1.
        EXPECT_TRUE(Near(fromMatrix[i].normal, planes[i].normal));
        EXPECT_NEAR(fromMatrix[i].distance, planes[i].distance, 1e-4f);
    }
    // Its left plane faces world -X: screen left is world +X for this camera.
    EXPECT_LT(planes[0].normal.x, -0.1f);
}

}  // namespace
}  // namespace bv
