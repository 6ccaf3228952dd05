/*
 * Wears a weapon down, leaves its remains behind when it breaks and makes its hand model.
 * BreakWeapon relies on an earlier CreateHandModel, since it needs the live model's position.
 */
#include "game/Weapon.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Brawlvane {

// Takes the point whatever degenerateType says; at 0 it stays 0.
void Weapon::useWeapon() { durability = std::clamp(durability - 1.0f, 0.0f, kMaxDurability); }

void Weapon::onHitSomething() {
    if (WearsOnHit()) durability = std::clamp(durability - 1.0f, 0.0f, kMaxDurability);
    // Tested after the wear: 2 points become 1 here, so the next hit plays breakSound. Every
    // holder of the shared damageObject sees the change.
    if (durability == 1.0f && damageObject) damageObject->hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
    if (!WeaponEndState) return;
    bv::SceneObject* hand = HandModel();
    if (!hand) {
        bv::Log::Warning("weapon '{}' broke without a hand model; nothing left behind", weaponName);
        return;
    }
    bv::Instantiate(WeaponEndState, hand->transform()->position(), bv::Quaternion::identity());
}

bv::SceneObject* Weapon::CreateHandModel(bv::Transform* bone) {
    if (!playerHandModel) return nullptr;
    bv::SceneObject* model = bv::Instantiate(playerHandModel, bone);
    playerHandModelInstance = model;
    return model;
}

}  // namespace Brawlvane
