/*
 * Puts an expired copy to sleep: a lower part is switched off and noted in spentParts_, the object
 * itself is switched off and handed to Keep, and Rearm later wakes the noted parts.
 */
#include "game/PooledEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/EffectPool.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PooledEffect);

void PooledEffect::Expire(bv::SceneObject* part) {
    EffectPool* home = pool.get();
    if (!home || !effect) {
        bv::Destroy(part);
        return;
    }
    if (part != gameObject()) {
        part->SetActive(false);
        spentParts_.emplace_back(part);
        return;
    }
    // Already asleep (told to expire twice): shelved once, so two spawns never share it.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    home->Keep(effect, gameObject());
}

void PooledEffect::Rearm() {
    for (const auto& ref : spentParts_)
        if (bv::SceneObject* part = ref.get()) part->SetActive(true);
    // Emptied so that the next Rearm wakes only parts that expire after this one.
    spentParts_.clear();
    bv::Engine::Get().Restart(gameObject());
}

}  // namespace Brawlvane
