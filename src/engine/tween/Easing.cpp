#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// "In" curves mirrored into "Out" and joined into "InOut" from one definition.
template <typename F>
float Out(F in, float t) {
    return 1.0f - in(1.0f - t);
}
template <typename F>
float InOut(F in, float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPow(float t, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve; formulas with exponentials would miss them by a hair.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    const auto sine = [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); };
    const auto quad = [](float x) { return InPow(x, 2); };
    const auto cubic = [](float x) { return InPow(x, 3); };
    const auto quart = [](float x) { return InPow(x, 4); };
    const auto quint = [](float x) { return InPow(x, 5); };
    const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    const auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    const auto back = [](float x) { return (kBack + 1.0f) * x * x * x - kBack * x * x; };
    const auto backInOut = [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; };
    const auto elastic = [](float x) {
        if (x <= 0.0f) return 0.0f;
        if (x >= 1.0f) return 1.0f;
        return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    };
    const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return Out(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(backInOut, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    return t;
}

}  // namespace bv
