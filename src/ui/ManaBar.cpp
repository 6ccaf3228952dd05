/*
 * Passes ManaSystem's change event on to the fill and the power button while the component is
 * enabled.
 */
#include "ui/ManaBar.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/ManaSystem.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ManaBar);

void ManaBar::Fields(bv::FieldVisitor& f) { f("MpSlider", MpSlider)("ButtonPower", ButtonPower); }

void ManaBar::OnEnable() {
    // The lambda captures this, so OnDisable must remove it under the same key, or the event could
    // call a bar that is gone.
    ManaSystem::onManaChange.Add(
        this, [this](float p, bool full, bv::SceneObject* unit) { UpdateMana(p, full, unit); });
}

void ManaBar::OnDisable() { ManaSystem::onManaChange.Remove(this); }

// The unit is not looked at: a change reported for any unit moves this bar.
void ManaBar::UpdateMana(float percentage, bool fullpower, bv::SceneObject* /*unit*/) {
    if (bv::Image* fill = MpSlider.get()) fill->SetFillAmount(percentage);
    if (bv::SceneObject* button = ButtonPower.get()) button->SetActive(fullpower);
}

}  // namespace Brawlvane
