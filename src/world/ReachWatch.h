#pragma once
// Keeps every enemy in the fight. An enemy that ends where the hero cannot reach it (fallen under the
// floor, wedged against a wall or the level's edge, stuck in a walk that never starts) is brought back
// beside the hero; one that keeps getting stuck is counted as beaten, so a wave can always be cleared.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane {

class AreaFence;
class EnemyActions;

class ReachWatch : public bv::Behaviour {
public:
    /// Seconds an engaged enemy may go without attacking, being hit or moving before it is brought back.
    float stallSeconds = 4.0f;
    /// Movement within the stall window that still counts as standing still.
    float stillDistance = 0.75f;
    /// How far below the hero an enemy counts as fallen through the floor.
    float fallDepth = 3.0f;
    /// Returns before a stuck enemy is counted as beaten instead.
    int maxReturns = 3;
    /// Distance from the hero at which a returned enemy is put down.
    float returnDistance = 1.0f;

    void Fields(bv::FieldVisitor& f) override {
        f("stallSeconds", stallSeconds)("stillDistance", stillDistance)("fallDepth", fallDepth)(
            "maxReturns", maxReturns)("returnDistance", returnDistance);
    }
    void FixedUpdate() override;

private:
    void Watch(EnemyActions& enemy, bv::SceneObject& hero, float now);
    /// Puts the enemy down beside the hero on the hero's side of the walls, ready to fight.
    void BringBack(EnemyActions& enemy, bv::SceneObject& hero);
    bv::SceneObject* Hero();

    bv::Ref<bv::SceneObject> hero_;
    bv::Ref<AreaFence> fence_;
};

}  // namespace Brawlvane
