#include "world/AreaFence.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ProjectSettings.h"
#include "world/EnemyActions.h"
#include "world/EnemyManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(AreaFence);

namespace {

constexpr float kDefaultRadius = 0.35f;

bool Closed(const bv::BoxCollider* wall) {
    return wall && wall->enabled() && !wall->isTrigger() && wall->gameObject()->activeInHierarchy() &&
           !wall->gameObject()->destroying();
}

float RadiusOf(const EnemyActions& enemy) {
    const bv::CapsuleCollider* c = enemy.capsule.get();
    return c ? c->radius() : kDefaultRadius;
}

}  // namespace

float FenceSpan::Clamp(float x, float margin) const {
    // A span narrower than the body keeps it in the middle rather than flipping between the walls.
    if (hi - lo < 2.0f * margin) return (lo + hi) * 0.5f;
    return std::clamp(x, lo + margin, hi - margin);
}

void AreaFence::AddWall(bv::BoxCollider* wall) {
    if (!wall) return;
    for (const auto& w : walls_)
        if (w.get() == wall) return;
    walls_.emplace_back(wall);
}

void AreaFence::Start() {
    // The level's fixed walls (its start and end) are up from the beginning; the arenas' walls come from
    // the wave controller, since they are still hidden now.
    const int layer = bv::ProjectSettings::NameToLayer("AreaWall");
    for (bv::BoxCollider* box : bv::SceneObject::FindObjectsOfType<bv::BoxCollider>())
        if (box->gameObject()->layer() == layer) AddWall(box);
}

FenceSpan AreaFence::SpanAround(float x) const {
    FenceSpan span;
    for (const auto& w : walls_) {
        const bv::BoxCollider* wall = w.get();
        if (!Closed(wall)) continue;
        const bv::Bounds b = wall->bounds();
        if (b.max().x <= x)
            span.lo = std::max(span.lo, b.max().x);
        else if (b.min().x >= x)
            span.hi = std::min(span.hi, b.min().x);
    }
    return span;
}

bv::SceneObject* AreaFence::Hero() {
    bv::SceneObject* hero = hero_.get();
    if (!hero || hero->destroying()) {
        hero = bv::SceneObject::FindWithTag("Player");
        hero_ = hero;
    }
    return hero && !hero->destroying() ? hero : nullptr;
}

FenceSpan AreaFence::HeroSpan() {
    bv::SceneObject* hero = Hero();
    return hero ? SpanAround(hero->transform()->position().x) : FenceSpan{};
}

void AreaFence::FixedUpdate() {
    if (!Hero()) return;
    const FenceSpan span = HeroSpan();
    for (const auto& ref : EnemyManager::enemyList) {
        bv::SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (auto* enemy = o->GetComponent<EnemyActions>(); enemy && !enemy->isDead) Hold(*enemy, span);
    }
}

void AreaFence::Hold(EnemyActions& enemy, const FenceSpan& span) {
    const float r = RadiusOf(enemy);
    bv::Vector3 p = enemy.transform()->position();
    if (!enemy.insideArea) {
        enemy.insideArea = span.Contains(p.x, r);
        // Still on the far side of a closed wall: it may walk in but not fight from there.
        enemy.behindWall = !enemy.insideArea;
        return;
    }
    enemy.behindWall = false;
    if (span.Contains(p.x, r)) return;
    // Knocked, pushed or carried out: back to the wall's inner face, with nothing left pushing it on.
    const float inward = p.x < span.lo + r ? 1.0f : -1.0f;
    p.x = span.Clamp(p.x, r);
    if (bv::Rigidbody* body = enemy.rb.get()) {
        body->SetPosition(p);
        bv::Vector3 v = body->velocity();
        if (v.x * inward < 0.0f) body->SetVelocity({0.0f, v.y, v.z});
    } else {
        enemy.transform()->SetPosition(p);
    }
    if (enemy.fixedVelocity.x * inward < 0.0f) enemy.fixedVelocity.x = 0.0f;
}

void AreaFence::Release(EnemyActions& enemy) {
    enemy.insideArea = false;
    enemy.behindWall = false;
}

}  // namespace Brawlvane
