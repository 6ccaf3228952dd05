#pragma once
/// MeshRenderer: draws one primitive mesh at its object's transform, lit by the scene light.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace bv {

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    /// Optional shared material; its colour is tinted by `color` and its emission added to `emission`.
    Material* material = nullptr;
    Color color = Color::white();
    Color emission = Color::black();
    /// Puts a soft dark blob on the ground below the mesh.
    bool castShadow = false;

    void Fields(FieldVisitor& f) override {
        f("mesh", mesh)("material", material)("color", color)("emission", emission)("castShadow", castShadow);
    }

    /// Colour after the material tint.
    Color finalColor() const { return material ? material->color * color : color; }
    Color finalEmission() const { return material ? material->emission + emission : emission; }
    /// World-space box around the mesh as placed now.
    Bounds worldBounds() const override;
};

}  // namespace bv
