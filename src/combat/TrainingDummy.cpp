/*
 * Turns each blow into feedback: counters, a spark, a sound, a log line and a short rocking
 * motion, with health charged last. When health runs out, the Death message schedules Refill by
 * name, which gives the health back after a delay. Hit works without an inflictor and without a
 * HealthSystem.
 */
#include "combat/TrainingDummy.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateCodec.h"
#include "game/EffectPool.h"
#include "game/GlobalAudioPlayer.h"
#include "game/HealthSystem.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TrainingDummy);

void TrainingDummy::Fields(bv::FieldVisitor& f) {
    f("hitEffect", hitEffect)("refillDelay", refillDelay)("wobbleAngle", wobbleAngle)("hitsTaken", hitsTaken)(
        "damageTaken", damageTaken);
}

void TrainingDummy::Start() {
    if (!hitEffect) hitEffect = bv::Resources::LoadTemplate("HitEffect");
}

void TrainingDummy::Hit(const std::shared_ptr<DamageObject>& d) {
    if (!d) return;
    ++hitsTaken;
    damageTaken += d->damage;
    const bv::Vector3 here = transform()->position();
    bv::SceneObject* inflictor = d->inflictor.get();
    // On the struck side and half way to the striker in depth, so the body does not hide the spark.
    const bv::Vector3 from = inflictor ? inflictor->transform()->position() : here;
    // Tells which side the striker is on: 1, -1, or 0 when there is no inflictor or it stands at
    // the same x. With 0 the spark is centred and the body does not rock.
    const float side = from.x > here.x ? 1.0f : from.x < here.x ? -1.0f : 0.0f;
    // The height counts from the striker's position, not the dummy's. For a dummy at x 2, z 1 and
    // a striker at x 3, z 2 the spark appears at x 2.3, z 1.5.
    const bv::Vector3 at(here.x + side * 0.3f, from.y + d->collHeight, (here.z + from.z) * 0.5f);
    EffectPool::Spawn(hitEffect, at);
    GlobalAudioPlayer::PlaySFXAtPosition(d->hitSFX, here);
    bv::Log::Debug("{} took {} from {} (hit {})", gameObject()->name(), d->damage,
                   inflictor ? inflictor->name() : std::string("nobody"), hitsTaken);
    // A new blow restarts the rocking, so two routines never write the rotation at the same time.
    StopRoutine("Wobble");
    StartRoutine(Wobble(side), "Wobble");
    if (HealthSystem* health = GetComponent<HealthSystem>()) health->SubstractHealth(d->damage);
}

bv::Routine TrainingDummy::Wobble(float side) {
    // Rocks away from the striker and settles in a few swings.
    for (float t = 0.0f; t < 0.5f; t += bv::Time::deltaTime) {
        // Starts at the full wobbleAngle and swings about four times a second while fading. At 0.5
        // s the factor is exp(-3), about 0.05, so 8 degrees have shrunk to 0.4.
        const float angle = wobbleAngle * side * std::exp(-6.0f * t) * std::cos(t * 25.0f);
        transform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
        co_await bv::NextFrame{};
    }
    // Removes the small angle left when the loop ends.
    transform()->SetLocalEulerAngles(bv::Vector3::zero());
}

void TrainingDummy::Death() {
    // A repeated Death while a refill is pending does not push it back.
    if (!IsInvoking("Refill")) Invoke("Refill", refillDelay);
}

void TrainingDummy::Refill() {
    if (HealthSystem* health = GetComponent<HealthSystem>()) health->AddHealth(health->MaxHp);
}

}  // namespace Brawlvane
