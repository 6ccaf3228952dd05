/*
 * Invokes onClick for a pointer click while interactable, and visits the base fields before its
 * own.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(Button);

void Button::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("onClick", onClick);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace bv
