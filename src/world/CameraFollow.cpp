/*
 * Eases the camera rig toward its target each frame, clamps its x to the area and sets a fixed
 * tilt. Start finds the player if the scene names no target and jumps to it. Update then asks
 * FrameForControls for the screen's shape and for how far the rig must sink, before it computes
 * the new position.
 */
#include "world/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ScreenMargins.h"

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
    // If no player is found, the target stays unset and Update leaves the rig where it is.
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

float CameraFollow::FrameForControls() {
    bv::Camera* cam = GetComponentInChildren<bv::Camera>();
    if (!cam) return 0.0f;
    // The camera's own aspect is saved once, before the first overwrite below; saved later, it
    // could be the upright value, and a screen turned back to wide would keep it.
    if (!wideAspectKept_) {
        wideAspect_ = cam->narrowestAspect;
        wideAspectKept_ = true;
    }
    const bool upright = cam->aspect < 1.0f;
    cam->narrowestAspect = upright ? uprightAspect : wideAspect_;
    // The view's half size at the lane's depth.
    const float depth = std::abs(distanceToTarget);
    // At depth 5 with a 60 degree view, half the height is 5 * tan(30) = 2.89. If the controls
    // take 0.3 of the screen, the middle of the rest lies 0.3 half heights above centre, so the
    // rig sinks by 0.87.
    const float halfHeight = depth * std::tan(cam->verticalFieldOfView() * 0.5f * bv::Mathf::Deg2Rad);
    // Upright, the controls take the lower part of the screen: the fight goes to the middle of the rest.
    return upright ? halfHeight * ScreenMargins::bottom : 0.0f;
}

void CameraFollow::Update() {
    bv::Transform* t = target.get();
    if (!t) return;
    const bv::Vector3 c = transform()->position();
    const bv::Vector3 p = t->position();
    const float dt = bv::Time::deltaTime;
    const float lowerBy = FrameForControls();

    // The step is a share of the remaining gap: DampX 3 at a frame time of 0.02 s closes 6 percent
    // of it.
    float x = bv::Mathf::Lerp(c.x, p.x, DampX * dt);
    const float y = bv::Mathf::Lerp(c.y, p.y - heightOffset - lowerBy, DampY * dt);
    float z = distanceToTarget;
    if (FollowZAxis) z = bv::Mathf::Lerp(c.z, p.z + distanceToTarget, DampZ * dt);

    bv::BoxCollider* wall = CurrentAreaCollider.get();
    // This check also guards the branch below, which reads the wall's position without testing it.
    if (!wall) UseWaveAreaCollider = false;
    if (UseWaveAreaCollider)
        x = bv::Mathf::Clamp(x, wall->transform()->position().x + AreaColliderViewOffset, MinLeft);
    else
        x = bv::Mathf::Clamp(x, MaxRight, MinLeft);

    transform()->SetPosition(bv::Vector3(x, y, z) + AdditionalOffset);
    transform()->SetRotation(ViewRotation(viewAngle));
}

// With w at 0 this is a half turn about an axis leaning from y toward z. An angle of 10 tilts the
// view by 2 * atan(10 / 180), about 6.4 degrees, so viewAngle is not itself in degrees.
bv::Quaternion CameraFollow::ViewRotation(float viewAngle) {
    return bv::Quaternion(0.0f, 180.0f, viewAngle, 0.0f).normalized();
}

}  // namespace Brawlvane
