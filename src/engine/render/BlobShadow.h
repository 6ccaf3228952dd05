#pragma once
/// BlobShadow: one soft shadow disc on the ground under the object (characters built from many parts).
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace bv {

class BlobShadow : public Behaviour {
public:
    float radius = 0.45f;
    /// Scales the scene's shadow strength for this blob.
    float opacity = 1.0f;

    void Fields(FieldVisitor& f) override { f("radius", radius)("opacity", opacity); }
};

}  // namespace bv
