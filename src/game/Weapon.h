#pragma once
// The weapon record a hero holds: what it wears on, how much is left, its blow and its sounds.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "game/UnitModel.h"

namespace bv {
class SceneObject;
class Transform;
}  // namespace bv

namespace Brawlvane {

/// What wears a weapon down; stored as a plain number.
enum class DEGENERATETYPE : std::int32_t {
    DEGENERATEONUSE = 0,  ///< every swing costs one point
    DEGENERATEONHIT = 1,  ///< every swing that hits something costs one point
};

/// A weapon. Shared by reference (`std::shared_ptr<Weapon>`): the pickup hands the very record it lay
/// with to the hero, and catalogue changes to a pickup template's record reach later pickups.
struct Weapon {
    static constexpr float kMaxDurability = 1000.0f;

    std::string weaponName;
    /// The model shown in the hero's hand; cloned under the weapon bone when equipped.
    bv::Template playerHandModel;
    /// Created where the weapon breaks (splinters, a falling handle); optional.
    bv::Template WeaponEndState;
    /// Set from the catalogue; drop tables only choose unlocked weapons.
    bool isUnlock = false;
    /// Drop weight.
    float spawnRate = 0.0f;
    /// Remaining uses or hits, within 0..1000.
    float durability = 1.0f;
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    /// The weapon's blow; shared with every target it reaches.
    std::shared_ptr<DamageObject> damageObject = std::make_shared<DamageObject>();
    std::string useSound;
    std::string breakSound;

    /// The live hand model once equipped (the instance made from playerHandModel); null before and after.
    bv::Ref<bv::SceneObject> playerHandModelInstance;

    /// One swing: durability - 1, kept within 0..1000.
    void useWeapon();
    /// A swing touched something damageable. Wears a weapon that wears on hit; with exactly one point
    /// left the blow's hit sound becomes the break sound, so the last hit sounds like breaking.
    void onHitSomething();
    /// Creates WeaponEndState at the live hand model's position (nothing without one of the two).
    void BreakWeapon();

    /// Clones playerHandModel as a child of bone and keeps it as the live hand model. Null (and nothing
    /// made) when the weapon has no hand model template.
    bv::SceneObject* CreateHandModel(bv::Transform* bone);
    bv::SceneObject* HandModel() const { return playerHandModelInstance.get(); }

    bool WearsOnUse() const { return degenerateType == DEGENERATETYPE::DEGENERATEONUSE; }
    bool WearsOnHit() const { return degenerateType == DEGENERATETYPE::DEGENERATEONHIT; }

    void Fields(bv::FieldVisitor& f) {
        f("weaponName", weaponName)("playerHandModel", playerHandModel)("WeaponEndState", WeaponEndState)(
            "isUnlock", isUnlock)("spawnRate", spawnRate)("durability", durability)(
            "degenerateType", degenerateType)("damageObject", damageObject)("useSound", useSound)(
            "breakSound", breakSound);
    }
};

}  // namespace Brawlvane

template <>
struct bv::EnumNames<Brawlvane::DEGENERATETYPE> {
    using E = Brawlvane::DEGENERATETYPE;
    static constexpr std::pair<E, const char*> values[] = {
        {E::DEGENERATEONUSE, "DEGENERATEONUSE"},
        {E::DEGENERATEONHIT, "DEGENERATEONHIT"},
    };
};
