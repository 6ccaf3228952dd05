#pragma once
// Easing curves shared by pushes, fades and camera moves. Each ends in a clamped lerp, so a value outside
// 0..1 never overshoots the end points.
#include <cmath>

#include "engine/math/Mathf.h"

namespace Brawlvane {

class MathUtilities {
public:
    MathUtilities() = delete;

    /// Fast start, gentle end.
    static float Sinerp(float start, float end, float value) {
        return bv::Mathf::Lerp(start, end, std::sin(value * bv::Mathf::PI * 0.5f));
    }
    /// Gentle start, fast end.
    static float Coserp(float start, float end, float value) {
        return bv::Mathf::Lerp(start, end, 1.0f - std::cos(value * bv::Mathf::PI * 0.5f));
    }
    /// Gentle at both ends (smoothstep).
    static float CoSinLerp(float start, float end, float value) {
        return bv::Mathf::Lerp(start, end, value * value * (3.0f - 2.0f * value));
    }
};

}  // namespace Brawlvane
