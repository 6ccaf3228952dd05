#pragma once
/// Colour over 0..1 from separate colour and alpha keys.
#include <vector>

#include "engine/math/Color.h"

namespace bv {

/// Colour key: rgb at time (0..1); its alpha is ignored.
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

/// Alpha key: alpha at time (0..1).
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

/// Blend blends linearly between keys; Fixed steps, showing between two keys the later key's value.
enum class GradientMode { Blend, Fixed };

/// Colour ramp; rgb and alpha are interpolated independently and hold their end values outside the keys.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }

    /// Colour at time; white rgb with no colour keys, alpha 1 with no alpha keys.
    Color Evaluate(float time) const;
    /// Replaces the keys (sorted by time here).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace bv
