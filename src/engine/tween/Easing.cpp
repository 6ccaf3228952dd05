#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

float InSine(float x) { return 1.0f - std::cos(x * kPi * 0.5f); }
float InQuad(float x) { return InPow(x, 2); }
float InCubic(float x) { return InPow(x, 3); }
float InQuart(float x) { return InPow(x, 4); }
float InQuint(float x) { return InPow(x, 5); }
float InExpo(float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); }
float InCirc(float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); }
float InBack(float x) { return (kBack + 1.0f) * x * x * x - kBack * x * x; }
float InBackForInOut(float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; }
float InElastic(float x) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float InBounce(float x) { return 1.0f - OutBounce(1.0f - x); }

// One family per curve, in the order of Ease after Linear (In, Out, InOut each): the "In" curve, the
// "Out" one when it has a formula of its own (otherwise the mirrored "In"), and the one InOut joins
// (back overshoots less in its InOut form).
struct Family {
    float (*in)(float);
    float (*out)(float);
    float (*inOut)(float);
};
constexpr Family kFamilies[] = {
    {InSine, nullptr, InSine},       {InQuad, nullptr, InQuad},         {InCubic, nullptr, InCubic},
    {InQuart, nullptr, InQuart},     {InQuint, nullptr, InQuint},       {InExpo, nullptr, InExpo},
    {InCirc, nullptr, InCirc},       {InBack, nullptr, InBackForInOut}, {InElastic, nullptr, InElastic},
    {InBounce, OutBounce, InBounce},
};
static_assert(kEaseCount == 1 + 3 * static_cast<int>(std::size(kFamilies)),
              "Ease lists In, Out, InOut per family");

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve; formulas with exponentials would miss them by a hair.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const int index = static_cast<int>(ease) - 1;
    if (index < 0 || index >= 3 * static_cast<int>(std::size(kFamilies))) return t;  // Linear
    const Family& f = kFamilies[index / 3];
    switch (index % 3) {
        case 0:
            return f.in(t);
        case 1:
            return f.out ? f.out(t) : Out(f.in, t);
        default:
            return InOut(f.inOut, t);
    }
}

}  // namespace bv
