/*
 * Carries the longer vector operations: normalising, measuring angles, projecting, and moving,
 * turning or damping one vector towards another. Slerp and RotateTowards work out an angle and a
 * length, then leave the turn itself to RotateDirection, which returns a unit vector for them to
 * scale. These two, Angle and Project give a fallback result when an input is too short to have a
 * direction. The one state carried between calls is the velocity that SmoothDamp's caller keeps.
 */
#include "engine/math/Vector3.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/base/Assert.h"

namespace bv {

float& Vector3::operator[](int i) {
    ENGINE_ASSERT(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::operator[](int i) const {
    ENGINE_ASSERT(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The sign test comes before the squares are compared because squaring loses it: a step of -5
    // would otherwise count as reaching a target 3 away. A negative step falls through and moves
    // away from the target.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // An infinite maxLength makes this false, so v passes unchanged; SmoothDamp relies on that
    // when no speed limit is given.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can put the cosine just outside -1..1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

namespace {

// Rotation of a towards b within their common plane by `angle` radians; lengths handled by callers.
Vector3 RotateDirection(const Vector3& a, const Vector3& b, float angle) {
    Vector3 na = a.normalized();
    Vector3 nb = b.normalized();
    float cosTotal = Mathf::Clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    // The part of nb at right angles to na; with na it spans the plane of the turn.
    Vector3 ortho = nb - na * cosTotal;
    if (ortho.sqrMagnitude() < 1e-12f) {
        // Opposite (or same) directions: any perpendicular will do; prefer turning about up.
        ortho = Vector3::Cross(Vector3::up(), na);
        if (ortho.sqrMagnitude() < 1e-12f) ortho = Vector3::Cross(Vector3::right(), na);
        if (cosTotal > 0.0f) return na;
    }
    ortho.Normalize();
    // na and ortho are perpendicular unit vectors, so the result has unit length: angle 0 gives
    // na, a quarter turn gives ortho.
    return na * std::cos(angle) + ortho * std::sin(angle);
}

}  // namespace

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude();
    float lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    float total = Angle(a, b) * Mathf::Deg2Rad;
    return RotateDirection(a, b, total * t) * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lc = current.magnitude();
    float lt = target.magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float total = Angle(current, target) * Mathf::Deg2Rad;
    float step = std::min(total, maxRadiansDelta);
    float length = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
    return RotateDirection(current, target, step) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // Same spring as Mathf::SmoothDamp, with the speed limit on the whole vector.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 aim = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 out = aim + (change + temp) * decay;
    // The step has passed the target; stopping there with zero velocity prevents oscillation.
    if (Dot(target - current, out - target) > 0.0f) {
        out = target;
        currentVelocity = zero();
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

}  // namespace bv
