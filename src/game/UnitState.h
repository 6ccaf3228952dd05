#pragma once
// The one state holder of a unit; movement, combat, animation and AI read and write it directly.
#include "engine/core/Component.h"
#include "game/UnitModel.h"

namespace Brawlvane {

class UnitState : public bv::Behaviour {
public:
    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state) { currentState = state; }

    void Fields(bv::FieldVisitor& f) override { f("currentState", currentState); }
};

}  // namespace Brawlvane
