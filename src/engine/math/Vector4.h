/*
 * Four-component counterpart of Vector3, written wholly inline, with the arithmetic, dot product,
 * interpolation and tolerant comparison that homogeneous coordinates need. It converts from
 * Vector3 by adding w and back by dropping it.
 */
#pragma once
/// 4D vector: homogeneous points, shader parameters, matrix rows and columns.
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace bv {

/// x,y,z,w; == compares within 1e-5 distance.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // In homogeneous use, w is 1 for a point, which a matrix's translation moves, and 0 for a
    // direction, which it leaves alone.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indices 0, 1 and 2 select x, y and z, and any other value selects w; callers must keep to
    // 0..3.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Drops w without dividing by it, so a projected point needs its perspective divide first.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // A t of 1.5 gives the same result as 1, so the result stays between a and b.
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

}  // namespace bv
