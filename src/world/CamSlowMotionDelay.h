#pragma once
// Brief slow motion on heavy hits and at the end of a level, timed on real time so it ends on time.
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class CamSlowMotionDelay : public bv::Behaviour {
public:
    float slowMotionTimeScale = 0.2f;

    static void Messages(bv::MessageTable<CamSlowMotionDelay>& m) {
        m.on("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
    }

    void Fields(bv::FieldVisitor& f) override { f("slowMotionTimeScale", slowMotionTimeScale); }
    /// A running slow motion would otherwise leave the game slowed for good.
    void OnDisable() override;

    /// Replaces any running slow motion: the new duration counts from now.
    void StartSlowMotionDelay(float duration);

private:
    bv::Routine SlowMotion(float duration);
    static void RestoreTimeScale();
    bool running_ = false;
};

}  // namespace Brawlvane
