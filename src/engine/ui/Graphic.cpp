/*
 * Hit-tests pointers against the graphic's placed rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiTurn.h"

namespace bv {

void Graphic::Fields(FieldVisitor& f) { f("color", color)("raycastTarget", raycastTarget); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    // Inverting the turn lets the point be compared with screenRect, which ignores rotation.
    return screenRect().Contains(UiTurn::Of(gameObject()).Inverse().Apply(screenPoint));
}

}  // namespace bv
