#pragma once
// A practice target for the training ground: takes every blow, shows where it landed and never dies. Its
// health, when it has a HealthSystem, refills a moment after it runs out.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/Template.h"
#include "game/GameMessages.h"
#include "game/UnitModel.h"

namespace Brawlvane {

class TrainingDummy : public bv::Behaviour, public IDamagable<DamageObject> {
public:
    /// Shown at the struck height; the resources template "HitEffect" when not set.
    bv::Template hitEffect;
    /// Seconds between running out of health and standing full again.
    float refillDelay = 1.0f;
    /// How far (degrees) a blow rocks it away from the striker.
    float wobbleAngle = 8.0f;
    int hitsTaken = 0;
    int damageTaken = 0;

    static void Messages(bv::MessageTable<TrainingDummy>& m) {
        m.on(GameMessage::Death, &TrainingDummy::Death).on("Refill", &TrainingDummy::Refill);
    }
    void Fields(bv::FieldVisitor& f) override;
    void Start() override;

    void Hit(const std::shared_ptr<DamageObject>& d) override;
    /// Health ran out: stand full again after refillDelay.
    void Death();
    void Refill();

private:
    bv::Routine Wobble(float side);
};

}  // namespace Brawlvane
