#include "world/AreaColliderTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "world/EnemyWaveSystem.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(AreaColliderTrigger);

void AreaColliderTrigger::Fields(bv::FieldVisitor& f) { f("EnemyWaveSystem", EnemyWaveSystem); }

void AreaColliderTrigger::OnTriggerEnter(bv::Collider* other) {
    if (!other->gameObject()->CompareTag("Player")) return;
    // The wall goes at the end of the frame; a second player collider entering before then starts nothing.
    if (passed_) return;
    passed_ = true;
    if (Brawlvane::EnemyWaveSystem* waves = EnemyWaveSystem.get()) waves->StartNewWave();
    bv::Destroy(gameObject());
}

}  // namespace Brawlvane
