#pragma once
/// RenderSettings: scene-wide lighting settings (ambient light), one per scene.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/scene/Fields.h"

namespace bv {

class RenderSettings : public Behaviour {
public:
    /// Light that reaches every surface regardless of the directional light.
    Color ambientLight = defaultAmbient;
    /// Darkness of blob shadows at their centre, 0..1.
    float shadowStrength = defaultShadowStrength;

    static constexpr Color defaultAmbient{0.42f, 0.44f, 0.5f, 1.0f};
    static constexpr float defaultShadowStrength = 0.55f;

    void Fields(FieldVisitor& f) override {
        f("ambientLight", ambientLight)("shadowStrength", shadowStrength);
    }

    /// The first enabled settings on an active object, or null (the defaults then apply).
    static RenderSettings* current();
};

}  // namespace bv
