#pragma once
/// Half-line from an origin along a unit direction.
#include "engine/math/Vector3.h"

namespace bv {

/// Origin and direction; the direction is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}

    /// Point at distance along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bv
