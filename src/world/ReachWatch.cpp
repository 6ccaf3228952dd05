#include "world/ReachWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/HealthSystem.h"
#include "game/UnitAnimator.h"
#include "world/AreaFence.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ReachWatch);

using bv::Vector3;

namespace {

/// States in which an enemy is meant to be walking up or swinging; any other one (a knockdown, a hit,
/// getting up) is a reaction that ends by itself.
bool Free(const EnemyActions& e) {
    return e.enemyState == UNITSTATE::IDLE || e.enemyState == UNITSTATE::WALK;
}

/// A block ends only by its clip's "Ready"; one whose clip never played would hold it for good.
bool HoldingBlock(const EnemyActions& e) { return e.enemyState == UNITSTATE::DEFEND; }

}  // namespace

bv::SceneObject* ReachWatch::Hero() {
    bv::SceneObject* hero = hero_.get();
    if (!hero || hero->destroying()) {
        hero = bv::SceneObject::FindWithTag("Player");
        hero_ = hero;
    }
    return hero && !hero->destroying() && hero->activeInHierarchy() ? hero : nullptr;
}

void ReachWatch::FixedUpdate() {
    bv::SceneObject* hero = Hero();
    if (!hero) return;
    if (!fence_) fence_ = GetComponent<AreaFence>();
    const float now = bv::Time::time;
    for (const auto& ref : EnemyManager::enemyList) {
        bv::SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        auto* enemy = o->GetComponent<EnemyActions>();
        if (enemy && !enemy->isDead) Watch(*enemy, *hero, now);
    }
}

void ReachWatch::Watch(EnemyActions& e, bv::SceneObject& hero, float now) {
    const Vector3 p = e.transform()->position();
    const Vector3 h = hero.transform()->position();
    const auto* ai = dynamic_cast<const EnemyAI*>(&e);
    const bool fighting = ai && ai->enableAI && e.targetSpotted;

    // Fallen out of the world: nothing it does from there can ever reach the hero.
    if (fighting && p.y < h.y - fallDepth) {
        BringBack(e, hero);
        return;
    }

    // Anything that shows the enemy taking part restarts the window: an attack started or a blow
    // taken (both move lastAttackTime), a walk that gets somewhere, a state other than walking up.
    const bool engaged =
        fighting && e.enemyTactic == ENEMYTACTIC::ENGAGE && !e.behindWall && (Free(e) || HoldingBlock(e));
    if (!engaged || e.lastAttackTime != e.reachLastAttack ||
        (p - e.reachAnchor).magnitude() > stillDistance) {
        e.reachAnchor = p;
        e.reachSince = now;
        e.reachLastAttack = e.lastAttackTime;
        return;
    }
    if (now - e.reachSince < stallSeconds) return;
    if (HoldingBlock(e)) {
        e.Ready();  // let go of the block; it is in the fight again where it stands
        e.reachSince = now;
        return;
    }

    if (e.reachReturns >= maxReturns) {
        bv::Log::Info("enemy " + e.enemyName + " stuck out of reach again; counted as beaten");
        if (auto* health = e.GetComponent<HealthSystem>()) health->SubstractHealth(health->CurrentHp);
        return;
    }
    BringBack(e, hero);
}

void ReachWatch::BringBack(EnemyActions& e, bv::SceneObject& hero) {
    const Vector3 h = hero.transform()->position();
    const Vector3 from = e.transform()->position();
    const float side = from.x >= h.x ? 1.0f : -1.0f;
    const FenceSpan span = fence_ ? fence_->SpanAround(h.x) : FenceSpan{};
    const float margin = e.capsule ? 0.35f : 0.0f;
    float x = span.Clamp(h.x + side * returnDistance, margin);
    // The wall is too close on that side: the other side of the hero.
    if (std::abs(x - h.x) < returnDistance * 0.5f) x = span.Clamp(h.x - side * returnDistance, margin);
    const Vector3 to(x, h.y, h.z);

    if (bv::Rigidbody* body = e.rb.get()) {
        body->SetPosition(to);
        body->SetVelocity(Vector3::zero());
    } else {
        e.transform()->SetPosition(to);
    }
    e.fixedVelocity = Vector3::zero();
    e.cliffSpotted = false;
    e.wallspotted = false;
    e.insideArea = true;
    e.behindWall = false;
    e.Ready();
    if (UnitAnimator* ua = e.animator.get()) ua->ShowDustEffectLand();

    ++e.reachReturns;
    e.reachAnchor = to;
    e.reachSince = bv::Time::time;
    e.reachLastAttack = e.lastAttackTime;
    bv::Log::Info("enemy " + e.enemyName + " was out of reach; brought back beside the hero");
}

}  // namespace Brawlvane
