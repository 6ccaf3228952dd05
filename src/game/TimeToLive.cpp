#include "game/TimeToLive.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/PooledEffect.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TimeToLive);

void TimeToLive::Fields(bv::FieldVisitor& f) { f("LifeTime", LifeTime); }

void TimeToLive::Start() { Invoke("DestroyGO", LifeTime); }

void TimeToLive::DestroyGO() {
    // A pooled effect's part sleeps instead, to be woken by the next spawn of its template.
    if (auto* tie = gameObject()->GetComponentInParent<PooledEffect>())
        tie->Expire(gameObject());
    else
        bv::Destroy(gameObject());
}

}  // namespace Brawlvane
