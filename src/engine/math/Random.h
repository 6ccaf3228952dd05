#pragma once
/// The engine's one seedable random generator for gameplay (a process-wide std::mt19937).
#include <cstdint>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bv {

/// Static draws from a single generator; the same seed gives the same sequence on every platform.
class Random {
public:
    /// Reseeds the generator; later draws repeat exactly for the same seed.
    static void InitState(std::uint32_t seed);
    /// The last seed used (one picked from the system at first use if InitState was never called).
    static std::uint32_t Seed();
    /// The generator itself, so game code can seed its own generators from the engine's sequence.
    static std::mt19937& Engine();

    /// Uniform float in [min(a,b), max(a,b)], both ends included.
    static float Range(float a, float b);
    /// Uniform int in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform in 0..1, both ends included.
    static float value();
    /// Uniform point inside the unit circle.
    static Vector2 insideUnitCircle();
    /// Uniform point inside the unit sphere.
    static Vector3 insideUnitSphere();
    /// Uniform point on the unit sphere surface.
    static Vector3 onUnitSphere();
    /// Uniformly distributed rotation.
    static Quaternion rotationUniform();
};

}  // namespace bv
