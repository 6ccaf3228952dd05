#pragma once
/// Graphic: the base of everything the UI draws (Image, Text). It has a colour, takes part in pointer
/// raycasts when raycastTarget is set, and fills the frame's UiMesh with its quads.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace bv {

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    /// Off: pointers pass through to whatever lies below.
    bool raycastTarget = true;
    /// Multiplies color when drawn; a Selectable's colour tint sets it (not saved in files).
    Color tint = Color::white();

    void Fields(FieldVisitor& f) override;

    RectTransform* rectTransform() const;
    RectPlacement placement() const { return RectTransform::PlacementOf(gameObject()); }
    Rect screenRect() const { return placement().rect; }
    Color drawColor() const { return color * tint; }

    /// Whether a pointer at the screen point hits this graphic (only asked when raycastTarget is set).
    virtual bool Raycast(Vector2 screenPoint) const;
    /// Adds this graphic's quads for the given placement.
    virtual void Populate(UiMesh& mesh, const RectPlacement& placement) = 0;
};

}  // namespace bv
