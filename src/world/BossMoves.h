#pragma once
// The model side of a boss's reach moves: its clips call "ShockWave" to send a push volume along the
// ground toward its facing, and "Leap" to jump at the hero. Lives on the model beside its UnitAnimator.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/scene/Template.h"

namespace Brawlvane {

class EnemyActions;

class BossMoves : public bv::Behaviour {
public:
    /// The shock wave: a BossPush volume with a body; it is given the boss's current attack.
    bv::Template shockWave;
    /// Seconds a shock wave travels before it is removed.
    float waveLife = 1.2f;
    /// Upward speed of a leap; the flight lasts as long as the rise and fall at this speed take.
    float leapUp = 5.5f;
    /// Fastest speed along the street of a leap.
    float leapMaxSpeed = 9.0f;
    /// Where the leap lands: this far short of the hero.
    float leapShort = 1.1f;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<BossMoves>& m) {
        m.on("ShockWave", &BossMoves::ShockWave).on("Leap", &BossMoves::Leap);
    }

    /// Sends a shock wave along the facing at this speed.
    void ShockWave(float speed);
    /// Jumps toward the hero, landing just short of him; a leap without a hero goes straight up.
    void Leap(float scale);

private:
    EnemyActions* Boss() const;
};

}  // namespace Brawlvane
