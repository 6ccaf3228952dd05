/*
 * Passes its stored damage to a Player-tagged object as that object's collider enters; staying
 * inside adds no further hits.
 */
#include "world/BossPush.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BossPush);

void BossPush::Fields(bv::FieldVisitor& f) { f("damage", damage); }

void BossPush::Start() {
    // A collider set up as solid would block the hero instead of reporting his entry.
    if (auto* volume = GetComponent<bv::Collider>()) volume->SetIsTrigger(true);
}

void BossPush::OnTriggerEnter(bv::Collider* other) {
    bv::SceneObject* obj = other->gameObject();
    if (!obj->CompareTag("Player")) return;
    if (auto* target = obj->GetComponent<IDamagable<DamageObject>>()) target->Hit(damage);
    bv::Log::Debug("va tram voi: " + obj->name());
}

}  // namespace Brawlvane
