#pragma once
/// Button: calls onClick when a pointer presses and releases over it while it is interactable.
///   button->onClick.AddListener(this, [this] { Play(); });   // remove with RemoveListener(this)
/// In files: {"type": "Button", "onClick": [{"target": "menu", "method": "Play"}]}
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bv {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void Fields(FieldVisitor& f) override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace bv
