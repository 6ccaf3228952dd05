/*
 * Evaluates a colour ramp by sampling the colour keys and the alpha keys separately with one
 * shared template. SetKeys does the sorting that Sample's binary search depends on.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

// Interpolates any keyed value: Get(key) reads the value, keys are sorted by time.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    // NaN would fail both range checks below and make the search return end().
    if (std::isnan(t)) return get(keys.front());
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Here t lies strictly between the first and last times, so next and the key before it both
    // exist.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    if (mode == GradientMode::Fixed) return get(k1);
    float span = k1.time - k0.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives s = 0.25.
    float s = span > 0.0f ? (t - k0.time) / span : 1.0f;
    return mix(get(k0), get(k1), s);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Stable sorting keeps the given order of keys that share a time, so two such keys inside the
    // ramp make a predictable hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
    float alpha = Sample(
        alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float s) { return Mathf::LerpUnclamped(a, b, s); });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace bv
