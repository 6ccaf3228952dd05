#pragma once
/// 8-bit-per-channel RGBA colour, for textures and packed vertex colours.
#include <cstdint>

#include "engine/math/Color.h"

namespace bv {

/// r,g,b,a bytes; converts to and from Color (0..1 floats, rounded and clamped).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return Color32(Color::Lerp(Color(x), Color(y), t));
    }

private:
    static std::uint8_t ToByte(float f) {
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(std::isnan(f) ? 0.0f : f) * 255.0f));
    }
};

}  // namespace bv
