#pragma once
/// Infinite plane: points p with Dot(normal, p) + distance == 0.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace bv {

/// Unit normal and signed distance; the normal side is the positive side.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    Plane() = default;
    /// From a normal (normalised here) and its distance term.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    /// Through inPoint, facing inNormal.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    /// Through three points; the normal follows Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

    /// Signed distance, positive on the normal side.
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    /// True when p is on the normal side.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    void Flip() { normal = -normal, distance = -distance; }
    Plane flipped() const { return Plane(-normal, -distance); }
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        *this = Plane(inNormal, inPoint);
    }
    /// Distance along the ray to the plane in `enter`; false when parallel or the hit is behind the origin
    /// (enter is then the negative distance, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace bv
