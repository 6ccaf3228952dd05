#pragma once
// A weapon lying in the level. Once it has landed it shows its model and highlight, spins, tells the hero
// when it comes within reach or leaves it, and hands its weapon record over when the hero picks it up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/GameMessages.h"
#include "game/LootWeapon.h"
#include "game/Weapon.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class WeaponPickup : public bv::Behaviour, public ILootWeapon {
public:
    /// The record handed to the hero; the hero then holds this very instance.
    std::shared_ptr<Weapon> weapon = std::make_shared<Weapon>();
    std::string SFX;
    bv::Template pickupEffect;
    float pickUpRange = 1.0f;
    /// The first child: the visible weapon model, shown once landed.
    bv::Ref<bv::SceneObject> meshWeapon;
    /// The second child: the highlight, shown once landed.
    bv::Ref<bv::SceneObject> efxActive;
    /// Every object tagged "Player" at the first frame.
    std::vector<bv::Ref<bv::SceneObject>> Players;
    /// The hero told that this item is in reach.
    bv::Ref<bv::SceneObject> playerinRange;
    bool isGrounded = false;

    static constexpr float kSpinDegreesPerStep = 5.0f;

    void Fields(bv::FieldVisitor& f) override;
    static void Messages(bv::MessageTable<WeaponPickup>& m) {
        m.on(GameMessage::OnPickup, &WeaponPickup::OnPickup);
    }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const bv::Collision& collision) override;

    /// Sent by the hero: effect, sound, the weapon to the hero, and the pickup is gone.
    void OnPickup(bv::SceneObject* player);
    void GiveWeaponToPlayer(bv::SceneObject* player);

    bool LootUnlocked() const override { return weapon && weapon->isUnlock; }
    float LootSpawnRate() const override { return weapon ? weapon->spawnRate : 0.0f; }
};

}  // namespace Brawlvane
