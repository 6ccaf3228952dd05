/*
 * Implements the Vector2 operations that need square roots, angles, assertions or formatting, with
 * guards for zero-length input.
 */
#include "engine/math/Vector2.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/base/Assert.h"

namespace bv {

float& Vector2::operator[](int i) {
    ENGINE_ASSERT(i >= 0 && i < 2);
    return i == 0 ? x : y;
}

float Vector2::operator[](int i) const {
    ENGINE_ASSERT(i >= 0 && i < 2);
    return i == 0 ? x : y;
}

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Vectors no longer than 1e-5 become zero, as their direction is unreliable.
    return m > 1e-5f ? *this / m : zero();
}

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    // Squaring would hide a negative step, so its sign is tested first; a negative step moves away
    // from the target. From (0,0) to (3,4), a step of 1 gives (0.6, 0.8).
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length vector has no direction, so the angle is 0.
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    // The sign comes from the 2D cross product; opposite vectors with a cross product of zero give
    // +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

}  // namespace bv
