#pragma once
// A trigger volume below the level: whatever falls in is removed, and the level can restart.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class KillBox : public bv::Behaviour {
public:
    bool RestartOnPlayerKill = false;
    bool RestartOnEnemyKill = false;

    void Fields(bv::FieldVisitor& f) override {
        f("RestartOnPlayerKill", RestartOnPlayerKill)("RestartOnEnemyKill", RestartOnEnemyKill);
    }
    void OnTriggerEnter(bv::Collider* other) override;

    /// Fades out through the in-level UI when there is one, then loads the active scene again.
    bv::Routine RestartLevel();

private:
    bool restarting_ = false;
};

}  // namespace Brawlvane
