#pragma once
// The model side of a charge: the clip calls "Charge" to send the unit running along its facing at a
// speed, and "ChargeStop" to plant it again. Lives on the model beside its UnitAnimator; the clip's hit
// checks during the run do the damage.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class EnemyActions;

class ChargeDash : public bv::Behaviour {
public:
    static void Messages(bv::MessageTable<ChargeDash>& m) {
        m.on("Charge", &ChargeDash::Charge).on("ChargeStop", &ChargeDash::ChargeStop);
    }
    /// How close ahead the target may come before the run stops (the hit checks still reach it).
    float stopShort = 0.9f;

    void Fields(bv::FieldVisitor& f) override { f("stopShort", stopShort); }
    void FixedUpdate() override;

    void Charge(float speed);
    void ChargeStop();
    bool running() const { return speed_ != 0.0f; }

private:
    EnemyActions* Unit() const;
    float speed_ = 0.0f;
};

}  // namespace Brawlvane
