/*
 * Implements gradient noise and a damped follow step. The noise hashes the four corners of a grid
 * cell through a fixed table and blends their gradients, so equal inputs give equal results.
 * SmoothDamp keeps no state of its own: the caller holds currentVelocity and passes it back on
 * each step.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>

namespace bv {

namespace {

// Fixed lattice permutation, built once from a small LCG so noise never depends on the game's generator.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t s = 0x9E3779B9u;
        // Shuffles by swapping from the top down, so each value 0..255 stays in the table exactly
        // once.
        for (int i = 255; i > 0; --i) {
            // Unsigned overflow wraps by definition; the index below skips the low eight bits,
            // which vary least in such a generator.
            s = s * 1664525u + 1013904223u;
            std::swap(p[static_cast<std::size_t>(i)], p[(s >> 8) % static_cast<std::uint32_t>(i + 1)]);
        }
        std::array<std::uint8_t, 512> t{};
        // The second copy lets lookups run past 255 without wrapping again: p[xi] + yi + 1 is at
        // most 511.
        for (std::size_t i = 0; i < 512; ++i) t[i] = p[i & 255];
        return t;
    }();
    return table;
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so neighbouring cells join without visible
// creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    // Converting NaN or infinity to an integer is undefined, so these get the middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const auto& p = Permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // Wrap the lattice with a positive modulo so negative coordinates work too.
    auto xi = static_cast<std::size_t>(static_cast<std::int64_t>(fx) & 255);
    auto yi = static_cast<std::size_t>(static_cast<std::int64_t>(fy) & 255);
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    // Each corner's hash depends only on its own lattice position, so adjoining cells agree on
    // shared corners.
    std::uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    std::uint8_t ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float n = LerpUnclamped(LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1.0f, y), u),
                            LerpUnclamped(Grad(ab, x, y - 1.0f), Grad(bb, x - 1.0f, y - 1.0f), u), v);
    return Clamp01(0.5f + n * 0.5f);
}

// Critically damped spring, solved with a cheap approximation of exp(-omega * dt).
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Also guards the division by deltaTime below; the velocity stays as it was.
    if (deltaTime <= 0.0f) return current;
    // The lower limit keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the offset limits the speed: going from 0 to 100 with maxSpeed 5 and smoothTime 1,
    // change is -5 and the step aims at 5.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // output now equals originalTo, so this sets the velocity to zero and the next step starts
        // at rest.
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace bv
