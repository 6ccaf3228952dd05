/*
 * Launches a thrown object and delivers its blow. OnEnable schedules Init, which sets the facing
 * and target tag and stores a velocity; FixedUpdate gives that velocity to the body once, and
 * OnTriggerEnter passes the damage on to what carries the tag.
 */
#include "game/Projectile.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/EffectPool.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(Projectile);

void Projectile::Fields(bv::FieldVisitor& f) {
    f("speed", speed)("isFollow", isFollow)("isPlayer", isPlayer)("isOneDestroy", isOneDestroy)(
        "EffectOnSpawn", EffectOnSpawn)("direction", direction)("damage", damage)("tagTarget", tagTarget);
}

void Projectile::OnEnable() {
    spent_ = false;
    Invoke("Init", kInitDelay);
}

void Projectile::Init() {
    // The direction's value serves as a sign: at -1, the default speed of 10 becomes -10 along X
    // and the scale mirrors the model.
    const auto dir = static_cast<float>(DirectionValue(direction));
    transform()->SetLocalScale({dir, 1, 1});
    if (GetComponent<bv::Rigidbody>()) {
        // Applied in the next physics step, like every other velocity of the game.
        pendingVelocity_ = bv::Vector3(speed * dir, 0, 0);
        updateVelocity_ = true;
    }
    if (auto* c = GetComponent<bv::Collider>()) c->SetIsTrigger(true);
    EffectPool::Spawn(EffectOnSpawn, transform()->position());
    // Replaces any tag that came in through Fields; while the tag is still empty, contacts are
    // ignored.
    tagTarget = isPlayer ? "Enemy" : "Player";
}

void Projectile::FixedUpdate() {
    if (!updateVelocity_) return;
    updateVelocity_ = false;
    if (auto* body = GetComponent<bv::Rigidbody>()) body->SetVelocity(pendingVelocity_);
}

void Projectile::OnTriggerEnter(bv::Collider* other) {
    // One that is used up strikes nothing more, even when it touched several targets in the same step.
    if (spent_ || !other || tagTarget.empty() || !other->CompareTag(tagTarget) || !damage) return;
    // IDamagable is an interface, so each component is tested by cast and the first match takes
    // the blow.
    IDamagable<DamageObject>* target = nullptr;
    for (const auto& c : other->gameObject()->components())
        if ((target = dynamic_cast<IDamagable<DamageObject>*>(c.get()))) break;
    if (!target) return;
    target->Hit(damage);
    if (isOneDestroy) {
        spent_ = true;
        bv::Destroy(gameObject());
    }
}

}  // namespace Brawlvane
