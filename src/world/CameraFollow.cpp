#include "world/CameraFollow.h"

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(CameraFollow);

void CameraFollow::Fields(bv::FieldVisitor& f) {
    f("target", target)("distanceToTarget", distanceToTarget)("heightOffset", heightOffset)(
        "viewAngle", viewAngle)("AdditionalOffset", AdditionalOffset)("FollowZAxis", FollowZAxis)(
        "DampX", DampX)("DampY", DampY)("DampZ", DampZ)("MinLeft", MinLeft)("MaxRight", MaxRight)(
        "UseWaveAreaCollider", UseWaveAreaCollider)("CurrentAreaCollider", CurrentAreaCollider)(
        "AreaColliderViewOffset", AreaColliderViewOffset);
}

void CameraFollow::SetPlayerAsTarget() {
    if (bv::SceneObject* player = bv::SceneObject::FindWithTag("Player")) target = player->transform();
}

void CameraFollow::Start() {
    if (!target) SetPlayerAsTarget();
    // The first frame jumps to the player so a level does not open with the camera sliding in.
    if (bv::Transform* t = target.get()) {
        const bv::Vector3 p = t->position();
        transform()->SetPosition({p.x, p.y - heightOffset, p.z + distanceToTarget});
    }
}

void CameraFollow::Update() {
    bv::Transform* t = target.get();
    if (!t) return;
    const bv::Vector3 c = transform()->position();
    const bv::Vector3 p = t->position();
    const float dt = bv::Time::deltaTime;

    float x = bv::Mathf::Lerp(c.x, p.x, DampX * dt);
    const float y = bv::Mathf::Lerp(c.y, p.y - heightOffset, DampY * dt);
    float z = distanceToTarget;
    if (FollowZAxis) z = bv::Mathf::Lerp(c.z, p.z + distanceToTarget, DampZ * dt);

    bv::BoxCollider* wall = CurrentAreaCollider.get();
    if (!wall) UseWaveAreaCollider = false;
    if (UseWaveAreaCollider)
        x = bv::Mathf::Clamp(x, wall->transform()->position().x + AreaColliderViewOffset, MinLeft);
    else
        x = bv::Mathf::Clamp(x, MaxRight, MinLeft);

    transform()->SetPosition(bv::Vector3(x, y, z) + AdditionalOffset);
    transform()->SetRotation(ViewRotation(viewAngle));
}

bv::Quaternion CameraFollow::ViewRotation(float viewAngle) {
    return bv::Quaternion(0.0f, 180.0f, viewAngle, 0.0f).normalized();
}

}  // namespace Brawlvane
