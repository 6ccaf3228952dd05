/*
 * Runs a weapon pickup from landing to hand-over. Start collects the heroes and the two child
 * objects, and a collision with the environment reveals and spins the model. LateUpdate tells one
 * hero at a time that the item is in reach, remembering it in playerinRange. OnPickup then passes
 * on the weapon and destroys the object.
 */
#include "game/WeaponPickup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/EffectPool.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/IUnitCombat.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(WeaponPickup);

void WeaponPickup::Fields(bv::FieldVisitor& f) {
    f("weapon", weapon)("SFX", SFX)("pickupEffect", pickupEffect)("pickUpRange", pickUpRange)("isGrounded",
                                                                                              isGrounded);
}

void WeaponPickup::Start() {
    Players.clear();
    for (bv::SceneObject* p : bv::SceneObject::FindGameObjectsWithTag("Player")) Players.emplace_back(p);
    bv::Transform* t = transform();
    // Child order matters: the model must come first and the highlight second. A missing child
    // leaves its reference null, which later code checks.
    meshWeapon = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
    efxActive = t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
}

void WeaponPickup::OnCollisionEnter(const bv::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Environment")) return;
    isGrounded = true;
    if (auto* m = meshWeapon.get()) m->SetActive(true);
    if (auto* e = efxActive.get()) e->SetActive(true);
}

void WeaponPickup::FixedUpdate() {
    if (!isGrounded) return;
    // Turns by a fixed angle per physics step, so 72 steps make a full turn.
    if (auto* m = meshWeapon.get()) m->transform()->Rotate({0, kSpinDegreesPerStep, 0});
}

void WeaponPickup::LateUpdate() {
    const bv::Vector3 here = transform()->position();
    for (const auto& ref : Players) {
        bv::SceneObject* player = ref.get();
        if (!player) continue;
        const float d = bv::Vector3::Distance(player->transform()->position(), here);
        // While playerinRange is set, no other hero is told. At exactly pickUpRange neither branch
        // runs and the state stays: with range 1, 0.9 enters, 1.0 changes nothing and 1.1 leaves.
        if (d < pickUpRange && !playerinRange) {
            playerinRange = player;
            player->SendMessage(GameMessage::ItemInRange, gameObject());
            return;
        }
        // Only the hero that was told may be told it left; another hero far away changes nothing.
        if (d > pickUpRange && playerinRange.get() == player) {
            player->SendMessage(GameMessage::ItemOutOfRange, gameObject());
            playerinRange.Reset();
        }
    }
}

void WeaponPickup::OnPickup(bv::SceneObject* player) {
    EffectPool::Spawn(pickupEffect, transform()->position());
    GlobalAudioPlayer::PlaySFX(SFX);
    GiveWeaponToPlayer(player);
    // Comes last, after the position and the weapon have been used. The hero shares ownership of
    // the record, so it outlives the pickup.
    bv::Destroy(gameObject());
}

void WeaponPickup::GiveWeaponToPlayer(bv::SceneObject* player) {
    if (!player) return;
    if (auto* combat = player->GetComponent<IUnitCombat>(); combat && combat->IsHero())
        combat->equipWeapon(weapon);
}

}  // namespace Brawlvane
