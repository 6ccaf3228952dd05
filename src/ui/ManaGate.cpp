#include "ui/ManaGate.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/ManaSystem.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ManaGate);

void ManaGate::Fields(bv::FieldVisitor& f) { f("control", control); }

void ManaGate::OnEnable() {
    if (!control) control = GetComponent<bv::Selectable>();
    // Dim until told otherwise: the bar starts empty and the first event may come later.
    Show(false);
    ManaSystem::onManaChange.Add(this, [this](float, bool full, bv::SceneObject*) { Show(full); });
}

void ManaGate::OnDisable() { ManaSystem::onManaChange.Remove(this); }

void ManaGate::Show(bool full) {
    ready_ = full;
    if (bv::Selectable* c = control.get()) c->interactable = full;
}

}  // namespace Brawlvane
