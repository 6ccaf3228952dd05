#pragma once
/// Rotation as a unit quaternion, left-handed: +90 degrees about Y turns forward into right.
#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace bv {

/// x,y,z,w rotation; == treats q and -q as the same rotation.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by Euler angles in degrees, applied about Z first, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Rotation of angleDeg about axis (clockwise looking along the axis); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    /// Rotation whose +Z faces forward and +Y leans towards up; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Steps from towards to by at most maxDegreesDelta (never past to).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Spherical interpolation along the short arc, t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the short arc, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    /// Euler angles in degrees, each in 0..360, such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    /// Angle in degrees and unit axis of this rotation.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    void Set(float nx, float ny, float nz, float nw) { x = nx, y = ny, z = nz, w = nw; }
    std::string ToString() const;

    /// Composition: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    /// Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    /// Same rotation within a tiny tolerance; q and -q are the same rotation, so they compare equal.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 0.999999f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace bv
