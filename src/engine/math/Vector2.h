/*
 * Provides a small value type whose arithmetic is mostly constexpr and inline, while operations
 * needing assertions, formatting or longer maths are defined out of line. Compound operators go
 * through the binary ones, so a change to the binary form carries over. Conversions to and from
 * Vector3 are explicit, which keeps a z component from being lost or invented silently.
 */
#pragma once
/// 2D vector for screen, UI and planar maths.
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace bv {

/// x,y pair; == compares within 1e-5 distance.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    /// Drops z, as the implicit 3D -> 2D conversion in the common engines.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // Places the vector in the z = 0 plane, so a round trip through Vector2 loses the original z.
    constexpr explicit operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x and 1 is y; other values trip the assertion.
    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so prefer it for comparing lengths, against a squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Returns zero, not a unit vector, for lengths up to 1e-5, so callers cannot assume length 1.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }
    std::string ToString() const;

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    /// Component-wise product (the 2D type allows it, like the common engines).
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    // Divides per component without a zero check; a zero in o gives infinity or NaN in that
    // component.
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares the squared distance with roughly 1e-5 squared, avoiding a square root. Being a
    // tolerance, it is not transitive: a can equal b and b equal c while a differs from c. A NaN
    // component makes the vectors unequal.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside 0..1 extrapolate: from (0,0) to (10,0), t = 1.5 gives (15,0), where Lerp
    // stops at (10,0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Shortens v to maxLength and keeps its direction: (3,4) limited to 2 becomes (1.2, 1.6).
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees, positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// from rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // inNormal must have unit length, or the reflected part is scaled wrongly. For (1,-1) and
    // normal (0,1) the dot is -1, so the result is (1,1).
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
    }
    // Works per component, so the result may be neither input: (1,5) and (3,2) give (1,2), and Max
    // gives (3,5).
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

// Lets the scalar stand on the left, which a member operator cannot offer.
constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace bv
