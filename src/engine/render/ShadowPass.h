#pragma once
/// ShadowPass: the blob shadows of a frame, found on the ground below their casters and drawn in one call.
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace bv {

class Transform;

/// What throws a blob: where its ground ray starts, how wide and how dark the blob is.
struct ShadowCaster {
    Vector3 base;  ///< where the ground ray starts (before the lift)
    float radius;
    float opacity;
    const Transform* self;  ///< the caster, whose own colliders the ray passes through
};

/// Corners of the blobs as triangles, in world space: position, corner (-1 to 1), strength.
class ShadowVertices {
public:
    static constexpr int kFloats = 6;

    /// The box the caster's blob lies in wherever the ground below turns out to be: one out of view
    /// needs no ground search.
    static Bounds Reach(const ShadowCaster& c);
    /// Adds the caster's blob when ground lies below it and the blob is not faded out; false if not.
    bool Add(const ShadowCaster& c, float shadowStrength);
    void Clear() { floats_.clear(); }
    const std::vector<float>& floats() const { return floats_; }
    int vertexCount() const { return static_cast<int>(floats_.size()) / kFloats; }

private:
    std::vector<float> floats_;  // kept: refilled every frame without allocating
};

}  // namespace bv
