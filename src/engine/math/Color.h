/*
 * Defines the float colour value that the conversion, parsing and gradient code passes around. Its
 * arithmetic treats alpha like the other channels and does not clamp, so results may leave 0..1;
 * only Lerp limits its factor.
 */
#pragma once
/// Linear RGBA colour with float channels, usually in 0..1.
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace bv {

/// r,g,b,a floats; == compares within a small tolerance like the vector types.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-built colour is black rather than clear.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// The common engines' warm yellow, not pure (1,1,0).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // Its rgb is black, so a Lerp from white to clear darkens while it fades: halfway is 0.5 in
    // all four channels.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // There is no range check: an index other than 0, 1 or 2 selects alpha.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    /// Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so the result can serve as a brightness scale for rgb.
    float maxColorComponent() const { return Mathf::Max({r, g, b}); }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    std::string ToString() const;

    // Alpha is summed too: red() + green() has alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channel-wise tint.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so white() * 0.5f is half transparent and not just darker.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Compares the squared distance over four channels, so the tolerance is about 1e-5 in total.
    // One 8-bit step, 1/255, still counts as different, and a NaN channel makes a colour unequal
    // even to itself.
    constexpr bool operator==(const Color& o) const {
        return (r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b) + (a - o.a) * (a - o.a) <
               9.99999944e-11f;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    /// Channel-wise interpolation, t clamped to 0..1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: from 0 to 1 at t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    /// From hue, saturation and value, each 0..1.
    static Color HSVToRGB(float h, float s, float v);
    // Greys give h = 0 and s = 0. Alpha is not returned, and HSVToRGB produces alpha 1, so a
    // caller that needs alpha must carry it across itself.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
};

constexpr Color operator*(float s, const Color& c) { return c * s; }
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace bv
