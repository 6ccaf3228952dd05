/*
 * Keeps a shadow on the ground below a moving bone. Awake takes the bone from the object's parent
 * and may then detach the shadow, so from there on FollowBone is the link Update relies on. Each
 * Update casts one ray down from the bone, and the hit decides visibility, position, size and
 * tilt.
 */
#include "ui/SimpleBlobShadow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(SimpleBlobShadow);

void SimpleBlobShadow::Fields(bv::FieldVisitor& f) {
    f("FollowBone", FollowBone)("BlobShadowSize", BlobShadowSize)("DistanceScale", DistanceScale)("Yoffset",
                                                                                                  Yoffset);
    f("GroundLayerMask", GroundLayerMask)("followTerrainRotation", followTerrainRotation)("rayDist", rayDist);
    f("_player", _player);
}

void SimpleBlobShadow::Awake() {
    // Must come before the detach below, which leaves no parent to read; a FollowBone loaded
    // through Fields is replaced here.
    FollowBone = transform()->parent();
    if (_player) transform()->SetParent(nullptr, true);
}

void SimpleBlobShadow::Update() {
    bv::Transform* bone = FollowBone.get();
    if (!bone) return;
    auto* quad = gameObject()->GetComponentInChildren<bv::MeshRenderer>(true);
    const bv::Vector3 from = bone->position();
    bv::RaycastHit hit;
    const bool grounded =
        bv::Physics::Raycast(from, bv::Vector3::down(), hit, rayDist, GroundLayerMask.value);
    if (quad) quad->SetEnabled(grounded);
    if (!grounded) return;
    transform()->SetPosition(hit.point + bv::Vector3::up() * Yoffset);
    // With the default size 1 and scale 2, a bone 3 units above the hit gives 1 + 3 / 2 = 2.5. A
    // DistanceScale of 0 divides by 1 instead.
    const float size =
        BlobShadowSize + (from.y - hit.point.y) / (DistanceScale != 0.0f ? DistanceScale : 1.0f);
    transform()->SetLocalScale({size, size, size});
    // The shadow's own children lie flat; this object only turns onto a slope.
    transform()->SetRotation(followTerrainRotation
                                 ? bv::Quaternion::FromToRotation(bv::Vector3::up(), hit.normal)
                                 : bv::Quaternion::identity());
}

}  // namespace Brawlvane
