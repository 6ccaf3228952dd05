/*
 * Sets its own object's active flag in response to trigger contacts. Each handler first filters
 * the other collider by tag, so contact with a collider of any other tag changes nothing.
 */
#include "world/CamCheck.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CamCheck);

void CamCheck::OnTriggerEnter(bv::Collider* other) {
    if (!other->CompareTag("ZoneActive")) return;
    gameObject()->SetActive(true);
    bv::Log::Error("Enter");
}

void CamCheck::OnTriggerStay(bv::Collider* other) {
    if (!other->CompareTag("CamCheck")) return;
    gameObject()->SetActive(true);
    bv::Log::Error("Stay");
}

void CamCheck::OnTriggerExit(bv::Collider* other) {
    if (!other->CompareTag("CamCheck")) return;
    gameObject()->SetActive(false);
    bv::Log::Error("Exit");
}

}  // namespace Brawlvane
