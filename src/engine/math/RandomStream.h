#pragma once
/// RandomStream: a generator of its own for one object (a loot table, a prize wheel), with the same
/// platform-independent draws as Random. Seed it from Random so seeded runs and replays repeat.
#include <cstdint>
#include <random>

namespace bv {

/// Draws built from raw 32-bit outputs only: std distributions differ between standard libraries, which
/// would break replays recorded on one platform and played on another.
namespace RandomDraw {
/// Uniform in [0, 1): 1 itself is never drawn.
double Unit(std::mt19937& gen);
/// Uniform in [0, 1], both ends included.
double Closed(std::mt19937& gen);
/// Uniform float in [min(a,b), max(a,b)], both ends included.
float Range(std::mt19937& gen, float a, float b);
/// Uniform int in [a, b); returns a when b <= a.
int Range(std::mt19937& gen, int a, int b);
}  // namespace RandomDraw

class RandomStream {
public:
    /// Seeded with the next number of the engine's generator.
    RandomStream();
    explicit RandomStream(std::uint32_t seed) : gen_(seed) {}

    /// Uniform in [0, 1).
    double NextDouble() { return RandomDraw::Unit(gen_); }
    /// Uniform float in [min(a,b), max(a,b)], both ends included.
    float Range(float a, float b) { return RandomDraw::Range(gen_, a, b); }
    /// Uniform int in [a, b); returns a when b <= a.
    int Range(int a, int b) { return RandomDraw::Range(gen_, a, b); }

private:
    std::mt19937 gen_;
};

}  // namespace bv
