#include "world/ChargeDash.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(ChargeDash);

EnemyActions* ChargeDash::Unit() const {
    bv::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyActions>() : nullptr;
}

void ChargeDash::Charge(float speed) {
    EnemyActions* unit = Unit();
    if (!unit || unit->enemyState != UNITSTATE::ATTACK) return;
    speed_ = speed * static_cast<float>(DirectionValue(unit->currentDirection));
}

void ChargeDash::ChargeStop() {
    if (speed_ == 0.0f) return;
    speed_ = 0.0f;
    if (EnemyActions* unit = Unit())
        if (bv::Rigidbody* body = unit->rb.get()) body->SetVelocity({0.0f, body->velocity().y, 0.0f});
}

void ChargeDash::FixedUpdate() {
    if (speed_ == 0.0f) return;
    EnemyActions* unit = Unit();
    // A blow, a knockdown or the end of the attack ends the run.
    if (!unit || unit->enemyState != UNITSTATE::ATTACK || unit->isDead) {
        speed_ = 0.0f;
        return;
    }
    // At the target the run ends: driving on into the hero's body would shove him up and over things.
    if (const bv::SceneObject* t = unit->target.get()) {
        const bv::Vector3 d = t->transform()->position() - unit->transform()->position();
        if (d.x * speed_ > 0.0f && std::abs(d.x) < stopShort && std::abs(d.z) < unit->hitZRange) {
            ChargeStop();
            return;
        }
    }
    if (bv::Rigidbody* body = unit->rb.get()) body->SetVelocity({speed_, body->velocity().y, 0.0f});
}

}  // namespace Brawlvane
