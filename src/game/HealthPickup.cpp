/*
 * Collects the tagged heroes in Start and measures their distance each LateUpdate until one is
 * close enough. That hero goes to AddHealthToPlayer, which marks the pack used, heals, starts the
 * effect and sound and destroys the object. The used_ flag links the two, since the loop runs on
 * after a pickup.
 */
#include "game/HealthPickup.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/EffectPool.h"
#include "game/GlobalAudioPlayer.h"
#include "game/HealthSystem.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(HealthPickup);

void HealthPickup::Fields(bv::FieldVisitor& f) {
    f("pickupSFX", pickupSFX)("pickupEffect", pickupEffect)("pickUpRange", pickUpRange);
}

void HealthPickup::Start() {
    Players.clear();
    // A hero tagged or spawned after this point is not in the list, so the distance check never
    // sees it.
    for (bv::SceneObject* p : bv::SceneObject::FindGameObjectsWithTag("Player")) Players.emplace_back(p);
}

void HealthPickup::LateUpdate() {
    const bv::Vector3 here = transform()->position();
    for (const auto& ref : Players) {
        bv::SceneObject* player = ref.get();
        if (!player || used_) continue;
        // The test is strict: with a range of 1.0, a hero exactly 1.0 away does not collect the
        // pack.
        if (bv::Vector3::Distance(player->transform()->position(), here) < pickUpRange)
            AddHealthToPlayer(player);
    }
}

void HealthPickup::AddHealthToPlayer(bv::SceneObject* player) {
    // The pack lasts until the end of the frame; a second hero in reach the same frame gets nothing.
    if (used_ || !player) return;
    used_ = true;
    if (auto* health = player->GetComponent<HealthSystem>()) {
        health->AddHealth(kHealAmount);  // clamped to 0..MaxHp, then the health event
    } else {
        bv::Log::Warning("no health system found on GameObject '" + player->name() + "'.");
    }
    EffectPool::Spawn(pickupEffect, transform()->position());
    if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, transform()->position());
    bv::Destroy(gameObject());
}

}  // namespace Brawlvane
