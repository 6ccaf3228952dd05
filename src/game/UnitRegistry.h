#pragma once
// The units in play as either side sees the other: the hero asks for enemies near a point or inside a
// box, an enemy asks the hero whether it is in the air, without either side knowing the other's types.
#include <vector>

#include "engine/base/RunState.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "game/UnitModel.h"

namespace Brawlvane {

/// What one side may read of, or tell, a unit of the other.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual UNITSTATE CurrentState() const { return UNITSTATE::IDLE; }
    /// The unit is in a jump it started itself.
    virtual bool JumpInProgress() const { return false; }
    /// The hero has died: an enemy stops fighting.
    virtual void OnHeroDeath() {}
    /// The hero stands up again after a death (the game-over screen's continue).
    virtual void OnHeroRevived() {}
};

class UnitRegistry {
public:
    /// Every enemy that has started, in registration order; an enemy leaves it when it dies.
    static inline std::vector<bv::Ref<bv::SceneObject>> enemies;

    /// The entries that still exist, are not being destroyed and are active.
    static std::vector<bv::SceneObject*> ActiveEnemies();
    /// Active enemies closer than radius to point, nearest first.
    static std::vector<bv::SceneObject*> EnemiesNear(const bv::Vector3& point, float radius);
    /// Active enemies whose position lies inside the axis-aligned box.
    static std::vector<bv::SceneObject*> EnemiesInBox(const bv::Vector3& centre,
                                                      const bv::Vector3& halfExtents);
    /// Tells every active enemy that the hero has died and sets all entries aside.
    static void HeroDied();
    /// Brings back the entries HeroDied set aside that still exist, and tells the active ones.
    static void HeroRevived();

    /// The entries HeroDied set aside, for HeroRevived.
    static inline std::vector<bv::Ref<bv::SceneObject>> waiting;
};

inline const bv::RunStateReset kUnitRegistryRun{"UnitRegistry", [] {
                                                    UnitRegistry::enemies.clear();
                                                    UnitRegistry::waiting.clear();
                                                }};

}  // namespace Brawlvane
