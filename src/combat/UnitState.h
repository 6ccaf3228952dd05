#pragma once
// The one state holder of a unit; movement, combat, animation and AI read and write it directly.
#include "combat/UnitModel.h"
#include "engine/core/Component.h"

namespace Brawlvane {

class UnitState : public bv::Behaviour {
public:
    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state) { currentState = state; }

    void Fields(bv::FieldVisitor& f) override { f("currentState", currentState); }
};

}  // namespace Brawlvane
