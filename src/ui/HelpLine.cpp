/*
 * Fetches the line from ControlBindings on each enable and writes it to the object's own Text, if
 * any.
 */
#include "ui/HelpLine.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HelpLine);

void HelpLine::OnEnable() {
    if (auto* t = GetComponent<bv::Text>()) t->text = ControlBindings::HelpLine();
}

}  // namespace Brawlvane
