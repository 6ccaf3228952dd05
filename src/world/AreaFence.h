#pragma once
// Keeps the fight on the hero's side of the closed area walls. The walls stop only the hero; an enemy
// walks in through them as a reinforcement, but once inside it is held there, so no blow, knock-back or
// send-in leaves it fighting from where the hero cannot reach it.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bv {
class BoxCollider;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class EnemyActions;

/// A stretch of street along x between two closed walls (open-ended where there is none).
struct FenceSpan {
    float lo = -std::numeric_limits<float>::infinity();
    float hi = std::numeric_limits<float>::infinity();

    bool Contains(float x, float margin = 0.0f) const { return x >= lo + margin && x <= hi - margin; }
    float Clamp(float x, float margin) const;
};

class AreaFence : public bv::Behaviour {
public:
    /// Added by the wave controller next to itself; it names the walls of its waves.
    void AddWall(bv::BoxCollider* wall);

    void Start() override;
    void FixedUpdate() override;

    /// The stretch the hero stands in, between the nearest closed walls on either side of x.
    FenceSpan SpanAround(float x) const;
    /// The hero's stretch; open-ended while there is no hero.
    FenceSpan HeroSpan();
    /// Whether something at x is on the hero's side of every closed wall.
    bool Reachable(float x) { return HeroSpan().Contains(x); }

    /// The enemy is being sent in afresh (a reinforcement, a boss placed anew): it may walk in again.
    static void Release(EnemyActions& enemy);

private:
    void Hold(EnemyActions& enemy, const FenceSpan& span);
    bv::SceneObject* Hero();

    std::vector<bv::Ref<bv::BoxCollider>> walls_;
    bv::Ref<bv::SceneObject> hero_;
};

}  // namespace Brawlvane
