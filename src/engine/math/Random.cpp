#include "engine/math/Random.h"

namespace bv {

namespace {

// Draws are built from raw 32-bit outputs only: std distributions differ between standard libraries,
// which would break replays recorded on one platform and played on another.
struct State {
    std::mt19937 gen;
    std::uint32_t seed;
    State() : seed(std::random_device{}()) { gen.seed(seed); }
};

State& GetState() {
    static State state;
    return state;
}

std::uint32_t Next() { return static_cast<std::uint32_t>(GetState().gen()); }

// Uniform in [-1, 1] on each axis.
float Signed() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(std::uint32_t seed) {
    State& s = GetState();
    s.seed = seed;
    s.gen.seed(seed);
}

std::uint32_t Random::Seed() { return GetState().seed; }
std::mt19937& Random::Engine() { return GetState().gen; }

float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float a, float b) {
    double lo = std::min(a, b), hi = std::max(a, b);
    auto r = static_cast<float>(lo + (hi - lo) * (static_cast<double>(Next()) / 4294967295.0));
    // Rounding to float must not step outside the requested range.
    return Mathf::Clamp(r, static_cast<float>(lo), static_cast<float>(hi));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % span));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Signed(), Signed()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Signed(), Signed(), Signed()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p{Signed(), Signed(), Signed()};
        float sq = p.sqrMagnitude();
        if (sq <= 1.0f && sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: uniform over the 3-sphere of unit quaternions.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace bv
