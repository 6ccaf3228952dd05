#pragma once
// Sits on the wall of a beaten arena (now a trigger): the hero walking through it starts the next wave,
// and the wall is gone for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Brawlvane {

class EnemyWaveSystem;

class AreaColliderTrigger : public bv::Behaviour {
public:
    bv::Ref<Brawlvane::EnemyWaveSystem> EnemyWaveSystem;

    void Fields(bv::FieldVisitor& f) override;
    void OnTriggerEnter(bv::Collider* other) override;

private:
    bool passed_ = false;
};

}  // namespace Brawlvane
