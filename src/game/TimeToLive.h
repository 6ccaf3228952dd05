#pragma once
// Removes its object a set time after the object's first frame (effects, thrown things, sound objects); a
// pooled effect sleeps instead (EffectPool).
#include "engine/core/Component.h"

namespace Brawlvane {

class TimeToLive : public bv::Behaviour {
public:
    /// Seconds of game time between the first frame and removal.
    float LifeTime = 1.0f;

    void Start() override;
    void DestroyGO();

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<TimeToLive>& m) { m.on("DestroyGO", &TimeToLive::DestroyGO); }
};

}  // namespace Brawlvane
