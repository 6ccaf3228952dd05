/*
 * Turns raw 32-bit generator outputs into floating-point and integer ranges using plain
 * arithmetic, shared by Random and RandomStream.
 */
#include "engine/math/RandomStream.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace bv {

namespace RandomDraw {

namespace {
std::uint32_t Next(std::mt19937& gen) { return static_cast<std::uint32_t>(gen()); }
}  // namespace

double Unit(std::mt19937& gen) { return static_cast<double>(Next(gen)) / 4294967296.0; }

// Dividing by the largest output, not by 2^32 as Unit does, makes 1 reachable.
double Closed(std::mt19937& gen) { return static_cast<double>(Next(gen)) / 4294967295.0; }

float Range(std::mt19937& gen, float a, float b) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    const auto r = static_cast<float>(lo + (hi - lo) * Closed(gen));
    // Rounding to float must not step outside the requested range.
    return std::clamp(r, static_cast<float>(lo), static_cast<float>(hi));
}

int Range(std::mt19937& gen, int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    // For span 10 the limit is 4294967290; the six outputs above it would favour remainders 0 to
    // 5.
    do {
        x = Next(gen);
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % span));
}

}  // namespace RandomDraw

// Takes one value from the engine's sequence, so the order in which streams are created matters.
RandomStream::RandomStream() : gen_(static_cast<std::uint32_t>(Random::Engine()())) {}

}  // namespace bv
