#pragma once
/// Axis-aligned box stored as center and extents (half the size).
#include <iosfwd>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace bv {

/// Axis-aligned bounding box; the box is closed (faces count as inside).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    /// From center and full size.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& mn, const Vector3& mx);

    /// Grows to include p.
    void Encapsulate(const Vector3& p);
    /// Grows to include b.
    void Encapsulate(const Bounds& b);
    /// Grows by amount in total on each axis (half on each side).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    bool Contains(const Vector3& p) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& b) const;
    /// True when the ray hits the box; distance to entry (0 if the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
    /// Closest point of the box to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const;
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace bv
