#include "combat/TrainingDummy.h"

#include "combat/HealthSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateCodec.h"
#include "progression/GlobalAudioPlayer.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(TrainingDummy);

void TrainingDummy::Fields(bv::FieldVisitor& f) {
    f("hitEffect", hitEffect)("refillDelay", refillDelay)("hitsTaken", hitsTaken)("damageTaken", damageTaken);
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
    const float height = (inflictor ? inflictor->transform()->position().y : here.y) + d->collHeight;
    if (hitEffect) bv::Instantiate(hitEffect, {here.x, height, here.z}, bv::Quaternion::identity());
    GlobalAudioPlayer::PlaySFXAtPosition(d->hitSFX, here);
    bv::Log::Info("{} took {} from {} (hit {})", gameObject()->name(), d->damage,
                  inflictor ? inflictor->name() : std::string("nobody"), hitsTaken);
    if (HealthSystem* health = GetComponent<HealthSystem>()) health->SubstractHealth(d->damage);
}

void TrainingDummy::Death() {
    if (!IsInvoking("Refill")) Invoke("Refill", refillDelay);
}

void TrainingDummy::Refill() {
    if (HealthSystem* health = GetComponent<HealthSystem>()) health->AddHealth(health->MaxHp);
}

}  // namespace Brawlvane
