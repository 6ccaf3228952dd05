/*
 * Extracts six frustum planes from a view-projection matrix and tests boxes against them. The
 * camera overload only builds that matrix and hands it on, so both routes give the same plane
 * order and inward normals.
 */
#include "engine/math/GeometryUtility.h"

namespace bv {

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& viewProjection) {
    // Each clip-space bound -w <= x,y,z <= w is a plane row3 +/- rowN in world space.
    Vector4 r0 = viewProjection.GetRow(0);
    Vector4 r1 = viewProjection.GetRow(1);
    Vector4 r2 = viewProjection.GetRow(2);
    Vector4 r3 = viewProjection.GetRow(3);
    // The left bound -w <= x, for example, becomes x + w >= 0, which is r3 + r0.
    const Vector4 eq[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        float len = eq[i].xyz().magnitude();
        Plane& p = planes[static_cast<std::size_t>(i)];
        // A row pair without a direction would divide by zero, so that plane keeps its default
        // value.
        if (len > 0.0f) {
            p.normal = eq[i].xyz() / len;
            // The offset is divided by the same length as the normal, or the plane would move.
            p.distance = eq[i].w / len;
        }
    }
    return planes;
}

GeometryUtility::FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Vector3& position,
                                                                       const Quaternion& rotation,
                                                                       float fovDeg, float aspect,
                                                                       float zNear, float zFar) {
    return CalculateFrustumPlanes(Matrix4x4::Perspective(fovDeg, aspect, zNear, zFar) *
                                  Matrix4x4::WorldToCamera(position, rotation));
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // Distance of the box corner furthest along the normal.
        float reach = bounds.extents.x * std::fabs(p.normal.x) + bounds.extents.y * std::fabs(p.normal.y) +
                      bounds.extents.z * std::fabs(p.normal.z);
        // A center 2 outside with a reach of 1.5 gives -0.5, so the box is wholly outside; a reach
        // of 3 keeps it.
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace bv
