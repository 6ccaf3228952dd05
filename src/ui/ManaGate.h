#pragma once
// Dims the on-screen power control until the mana bar is full: pressing it earlier does nothing, so it
// should not look ready. The HUD's own power button follows the same mana event.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class Selectable;
}

namespace Brawlvane {

class ManaGate : public bv::Behaviour {
public:
    /// The control dimmed; the object's own Selectable when unset.
    bv::Ref<bv::Selectable> control;

    void Fields(bv::FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// True once the mana event last said "full".
    bool ready() const { return ready_; }

private:
    void Show(bool full);
    bool ready_ = false;
};

}  // namespace Brawlvane
