/*
 * Serves the static draws from one shared generator, created at first use. Every draw advances the
 * same sequence, so adding, removing or reordering calls changes later results for a given seed.
 */
#include "engine/math/Random.h"

#include "engine/math/RandomStream.h"

namespace bv {

namespace {

// The seed is stored beside the generator because std::mt19937 cannot report it.
struct State {
    std::mt19937 gen;
    std::uint32_t seed;
    State() : seed(std::random_device{}()) { gen.seed(seed); }
};

State& GetState() {
    static State state;
    return state;
}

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

float Random::value() { return static_cast<float>(RandomDraw::Closed(GetState().gen)); }

float Random::Range(float a, float b) { return RandomDraw::Range(GetState().gen, a, b); }

int Random::Range(int a, int b) { return RandomDraw::Range(GetState().gen, a, b); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Rejects points outside the circle, keeping about 79% of them, so the number of values
        // consumed varies. The braces fix the left-to-right order of the draws.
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
        // The lower bound avoids dividing by a near-zero length; rejecting the cube's corners
        // keeps directions uniform.
        if (sq <= 1.0f && sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: uniform over the 3-sphere of unit quaternions.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    // The squares of a and b add up to 1, so the result is already of unit length.
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace bv
