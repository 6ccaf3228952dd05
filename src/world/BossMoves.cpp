/*
 * Acts on the EnemyActions of the parent object, which supplies the facing, the current attack,
 * the body and the target. Both moves set a velocity once and leave the rest to physics; without a
 * boss they do nothing.
 */
#include "world/BossMoves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/TimeToLive.h"
#include "world/BossPush.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BossMoves);

using bv::Vector3;

void BossMoves::Fields(bv::FieldVisitor& f) {
    f("shockWave", shockWave)("waveLife", waveLife)("leapUp", leapUp)("leapMaxSpeed", leapMaxSpeed)(
        "leapShort", leapShort);
}

EnemyActions* BossMoves::Boss() const {
    bv::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyActions>() : nullptr;
}

void BossMoves::ShockWave(float speed) {
    EnemyActions* boss = Boss();
    if (!boss || !shockWave) return;
    const float facing = static_cast<float>(DirectionValue(boss->currentDirection));
    const Vector3 at = boss->transform()->position() + Vector3(facing * 0.8f, 0.0f, 0.0f);
    bv::SceneObject* wave = bv::Instantiate(shockWave, at, bv::Quaternion::identity());
    if (auto* push = wave->GetComponent<BossPush>()) push->SetDame(boss->lastAttack);
    if (auto* body = wave->GetComponent<bv::Rigidbody>()) body->SetVelocity({facing * speed, 0.0f, 0.0f});
    auto* life = wave->GetComponent<TimeToLive>();
    // A template without its own TimeToLive gets one, so waveLife applies to every wave.
    if (!life) life = wave->AddComponent<TimeToLive>();
    life->LifeTime = waveLife;
}

// Picks the street speed that covers the gap during the flight. With leapUp 5.5, scale 1 and
// gravity 10 the flight is 1.1 s; a hero 5.5 away leaves a gap of 4.4, so the speed is 4. A gap
// too long for leapMaxSpeed lands farther short. A scale of zero or less counts as 1.
void BossMoves::Leap(float scale) {
    EnemyActions* boss = Boss();
    bv::Rigidbody* body = boss ? boss->rb.get() : nullptr;
    if (!body) return;
    const float up = leapUp * (scale > 0.0f ? scale : 1.0f);
    // The floor keeps the division below finite when gravity is zero.
    const float g = std::max(0.1f, std::abs(bv::Physics::gravity.y));
    const float flight = 2.0f * up / g;
    float along = 0.0f;
    if (bv::SceneObject* hero = boss->target.get()) {
        const float dx = hero->transform()->position().x - boss->transform()->position().x;
        const float gap = std::max(0.0f, std::abs(dx) - leapShort);
        along = std::copysign(std::min(leapMaxSpeed, gap / flight), dx);
    }
    body->SetVelocity({along, up, 0.0f});
}

}  // namespace Brawlvane
