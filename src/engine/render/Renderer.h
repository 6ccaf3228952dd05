#pragma once
/// Renderer: what every drawn thing has in common, so game code can show, hide or measure a model
/// whatever its meshes are (primitive parts or a model file's meshes).
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace bv {

class Renderer : public Behaviour {
public:
    /// World-space box around what it draws, as placed now.
    virtual Bounds worldBounds() const = 0;
};

}  // namespace bv
