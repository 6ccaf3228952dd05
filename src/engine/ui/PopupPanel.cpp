/*
 * Opens and closes by switching the active state of the object it sits on.
 */
#include "engine/ui/PopupPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace bv {

BV_REGISTER_COMPONENT(PopupPanel);

void PopupPanel::Open() { gameObject()->SetActive(true); }

void PopupPanel::Close() { gameObject()->SetActive(false); }

}  // namespace bv
