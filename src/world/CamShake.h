#pragma once
// Impact shakes of the main camera: its local position follows one curve per axis for a short time.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Fields.h"
#include "game/GameMessages.h"

namespace Brawlvane {

class CamShake : public bv::Behaviour {
public:
    bv::AnimationCurve camShakeY;
    bv::AnimationCurve camShakeX;
    bv::AnimationCurve camShakeZ;
    float multiplier = 1.0f;
    /// Flip each axis by a random sign per shake.
    bool randomize = false;
    /// The curves are sampled over [0, time); the shake lasts time squared seconds.
    float time = 0.5f;

    static void Messages(bv::MessageTable<CamShake>& m) { m.on(GameMessage::Shake, &CamShake::Shake); }

    void Fields(bv::FieldVisitor& f) override {
        f("camShakeY", camShakeY)("camShakeX", camShakeX)("camShakeZ", camShakeZ)("multiplier", multiplier)(
            "randomize", randomize)("time", time);
    }

    void Shake(float intensity);
    /// Shakes run side by side; the last one to write wins each frame.
    bv::Routine DoShake(float scale);
};

}  // namespace Brawlvane
