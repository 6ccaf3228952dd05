#pragma once
/// Camera frustum planes and box-versus-frustum culling.
#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace bv {

/// Frustum helpers; planes come in the order left, right, bottom, top, near, far.
struct GeometryUtility {
    using FrustumPlanes = std::array<Plane, 6>;

    /// Planes of the frustum of projection * worldToCamera, normals pointing into the frustum.
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& viewProjection);
    /// Planes for a perspective camera at position with rotation (looking along its +Z), fov vertical
    /// degrees.
    static FrustumPlanes CalculateFrustumPlanes(const Vector3& position, const Quaternion& rotation,
                                                float fovDeg, float aspect, float zNear, float zFar);
    /// True when the box is inside or crosses every plane (conservative: may keep a box near a corner).
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace bv
