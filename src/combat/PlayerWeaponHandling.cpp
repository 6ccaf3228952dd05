// The hero's hands: picking up what lies in reach, swinging a held weapon, and its wear and break.
#include "combat/PlayerCombat.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/UnitAnimator.h"
#include "game/Weapon.h"

namespace Brawlvane {

using bv::Vector3;

void PlayerCombat::interactWithItem() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("Pickup");
    SetState(UNITSTATE::PICKUPITEM);
    SetVelocity(Vector3::zero());
    Invoke(GameMessage::Ready, 0.3f);
    Invoke("pickupItem", 0.2f);
}

void PlayerCombat::ItemInRange(bv::SceneObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(bv::SceneObject* item) {
    if (item && itemInRange.get() == item) itemInRange.Reset();
}

void PlayerCombat::pickupItem() {
    if (bv::SceneObject* item = itemInRange.get()) item->SendMessage(GameMessage::OnPickup, gameObject());
}

void PlayerCombat::WeaponAttack() {
    Weapon* weapon = currentWeapon.get();
    SetState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(Vector3::zero());
    lastAttackInput = INPUTACTION::WEAPONATTACK;
    lastAttackTime = bv::Time::time;
    if (!weapon->damageObject) weapon->damageObject = std::make_shared<DamageObject>();
    lastAttack = weapon->damageObject;
    lastAttack->inflictor = gameObject();
    lastAttackDirection = currentDirection;
    if (UnitAnimator* a = animator.get(); a && !lastAttack->animTrigger.empty())
        a->SetAnimatorTrigger(lastAttack->animTrigger);
    if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
    Invoke(GameMessage::Ready, lastAttack->duration);
    WeaponWear();
}

void PlayerCombat::WeaponWear() {
    std::shared_ptr<Weapon> weapon = currentWeapon;
    if (!weapon) return;
    const float delay = weapon->damageObject ? weapon->damageObject->duration : 0.0f;
    bool last = false;
    if (weapon->WearsOnUse()) {
        weapon->useWeapon();
        last = weapon->durability == 0.0f;
    } else if (weapon->WearsOnHit()) {
        last = weapon->durability == 1.0f;  // the swing that starts with one point left, hit or miss
    }
    // A clip's late "Ready" can end the last swing early and let the hero swing again before the break.
    if (!last || breakingWeapon.lock() == weapon) return;
    breakingWeapon = weapon;
    StartRoutine(BreakWeaponRoutine(weapon, delay), "BreakWeapon");
}

bv::Routine PlayerCombat::BreakWeaponRoutine(std::shared_ptr<Weapon> weapon, float delay) {
    co_await bv::Seconds{delay};
    // A weapon that wears on hit already sounded its break through the last blow.
    if (weapon->WearsOnUse()) GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    if (bv::SceneObject* hand = weapon->HandModel()) bv::Destroy(hand);
    weapon->BreakWeapon();
    if (currentWeapon == weapon) currentWeapon.reset();
    breakingWeapon.reset();
}

void PlayerCombat::equipWeapon(const std::shared_ptr<Weapon>& weapon) {
    currentWeapon = weapon;
    if (!weapon) return;
    if (!weapon->damageObject) weapon->damageObject = std::make_shared<DamageObject>();
    weapon->damageObject->inflictor = gameObject();
    if (weapon->playerHandModel) {
        // Without a bone the model still travels with the hero.
        bv::SceneObject* bone = weaponBone.get();
        weapon->CreateHandModel(bone ? bone->transform() : transform());
    }
}

}  // namespace Brawlvane
