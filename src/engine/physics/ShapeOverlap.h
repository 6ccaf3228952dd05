#pragma once
/// Exact overlap of a query volume with the primitive collider shapes; touching counts as overlapping.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace bv::detail {

/// A query volume: a swept sphere (segment a–b with a radius; a sphere when a == b) or an oriented box.
struct QueryVolume {
    bool isBox = false;
    btVector3 a, b;  ///< swept sphere, world space
    float radius = 0.0f;
    btTransform pose;     ///< box centre and orientation
    btVector3 half;       ///< box half extents
    float margin = 0.0f;  ///< the box's edges and corners are rounded by it, as a box collider's are
    btVector3 aabbMin, aabbMax;

    static QueryVolume SweptSphere(const btVector3& a, const btVector3& b, float radius);
    static QueryVolume Box(const btTransform& pose, const btVector3& half, float margin);
};

/// Whether the volume overlaps the sphere, capsule or box shape placed at pose; false for other shapes.
bool Overlaps(const QueryVolume& v, const btCollisionShape& shape, const btTransform& pose);

}  // namespace bv::detail
