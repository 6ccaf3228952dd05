#pragma once
/// Exact ray tests against the primitive shapes, in the shape's own frame; faster than Bullet's iterative
/// convex casts and free of collision margins. A ray starting inside a shape does not hit it.
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace bv::detail {

/// Ray o + t·d (d unit length) against the shape for t in [0, maxT]; the entry t and outward normal.
bool RayShape(const btCollisionShape& shape, const btVector3& o, const btVector3& d, float maxT, float& t,
              btVector3& normal);

}  // namespace bv::detail
