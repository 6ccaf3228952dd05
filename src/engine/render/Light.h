#pragma once
/// Light: the scene's directional light, shining along its object's forward (+Z) axis.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Fields.h"

namespace bv {

class Light : public Behaviour {
public:
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;

    void Fields(FieldVisitor& f) override { f("color", color)("intensity", intensity); }

    /// Direction the light travels, in world space.
    Vector3 direction() const;
    /// The first enabled light on an active object; the renderer uses only one.
    static Light* main();
};

}  // namespace bv
