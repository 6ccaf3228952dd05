#pragma once
// A unit's combat component as its model's animation events reach it through UnitAnimator; the hero's
// and the enemies' fighting both answer it, and pickups hand the hero its weapon through it.
#include <memory>

#include "game/UnitModel.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

struct Weapon;

class IUnitCombat {
public:
    virtual ~IUnitCombat() = default;
    /// The hero's combat, not an enemy's.
    virtual bool IsHero() const = 0;
    /// The hit moment of an attack animation.
    virtual void CheckForHit() = 0;
    /// The animation is over.
    virtual void Ready() = 0;
    /// The attack the unit's thrown things and power effect carry.
    virtual std::shared_ptr<DamageObject> EffectAttack() const = 0;
    /// Where the power effect starts; null for the effect's own place.
    virtual bv::SceneObject* EffectStart() const = 0;
    /// Where a thrown thing starts; null for the model's place.
    virtual bv::SceneObject* ThrowStart() const { return nullptr; }
    /// Hands a picked-up weapon to the unit; only the hero takes one.
    virtual void equipWeapon(const std::shared_ptr<Weapon>& weapon) { (void)weapon; }
};

}  // namespace Brawlvane
