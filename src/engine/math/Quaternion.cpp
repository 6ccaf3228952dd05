/*
 * Creates, blends and converts rotations, working in radians and half angles inside while the
 * interface takes degrees. Near-zero quaternions become identity in normalized(), which most other
 * operations pass through, so degenerate input gives a usable rotation. LookRotation builds three
 * axes and hands them to FromBasis, or falls back to FromToRotation when up gives no roll. Slerp,
 * Lerp and RotateTowards end in the unclamped blends, which flip one input when needed to follow
 * the short arc.
 */
#include "engine/math/Quaternion.h"

#include <fmt/format.h>

#include <ostream>

namespace bv {

namespace {

// Wraps degrees into 0..360 (360 itself folds to 0).
float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -450 gives -90 here and 270 after the correction.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle rounds up to exactly 360 above.
    return r >= 360.0f ? 0.0f : r;
}

// Quaternion from an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // The first digit is the row and the second the column, so r fills column 0.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The four branches compute a component of large magnitude first, because the others are
    // divided by it through s, which is four times that component. Identity has trace 3, so s = 4
    // and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Reached for turns near 180 degrees, where w is close to zero. A half turn about X has
        // diagonal (1,-1,-1), so s = 4 and x = 1.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Z is applied first, so it sits rightmost.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries of Ry * Rx * Rz; m12 = -sin(x).
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // The limit is about 89.7 degrees of pitch; beyond it cos(x) is so small that the atan2 inputs
    // lose their meaning. As asin stays within -90..90, Euler(100, 0, 0) reads back as (80, 180,
    // 180), the same rotation.
    if (std::fabs(sx) < 0.99999f) {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: Y and Z turn about the same axis; put it all in Y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        ax = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // Looking one way along the shared axis Y and Z subtract, the other way they add.
        // Euler(90, 50, 20) therefore reads back as (90, 30, 0).
        ay = sx > 0.0f ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        az = 0.0f;
    }
    return {Wrap360(ax * Mathf::Rad2Deg), Wrap360(ay * Mathf::Rad2Deg), Wrap360(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // Up cross forward gives right in this left-handed space; swapping the operands would mirror
    // the basis.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward (or zero): no roll reference, take the shortest turn from +Z.
        return FromToRotation(Vector3::forward(), f);
    }
    r.Normalize();
    // Recomputed from the two unit axes, so the caller's up need not be perpendicular to forward
    // or of unit length.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    // Directions within about 0.08 degrees of each other count as equal.
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Half turn: pick an axis perpendicular to from, preferring world up so turning around keeps up.
        Vector3 axis = Vector3::up() - a * Vector3::Dot(Vector3::up(), a);
        // When from points straight up or down, nothing of world up is left after the projection,
        // so right is used instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right() - a * Vector3::Dot(Vector3::right(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which normalise to the
    // sine and cosine of the half angle. Forward to right gives (0,1,0,1), a 90 degree turn about
    // Y.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below, and snaps to the target once Angle reports 0.
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart and a step of 30, t is 1/3. A negative step gives a negative
    // t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion qa = a.normalized();
    Quaternion qb = b.normalized();
    float d = Dot(qa, qb);
    // q and -q are the same rotation, so a negative dot means the blend would take the long way
    // round; negating one input fixes that.
    if (d < 0.0f) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the divisions below lose
    // precision, while a linear blend is practically identical.
    if (d > 0.9995f) return LerpUnclamped(qa, qb, t);
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                      qa.w * wa + qb.w * wb}
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// The inputs are blended at their given lengths, so they should be unit quaternions; otherwise the
// longer one pulls the result towards itself.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float ta = 1.0f - t;
    float tb = t * sign;
    return Quaternion{a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb}
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The dot is the cosine of half the angle, hence the doubling below. The absolute value makes
    // q and -q equal, and the cap keeps acos in its domain.
    float d = Mathf::Min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    // Dividing by the squared length inverts non-unit quaternions too: (0,0,0,2) gives w = 0.5.
    if (n < 1e-20f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-10f) return identity();
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = normalized();
    // Keeps the angle within 0..180: 270 degrees about +Y is reported as 90 about -Y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // Without a measurable turn the axis is undefined, so right is returned to keep it a unit
    // vector.
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

std::string Quaternion::ToString() const {
    return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w);
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace bv
