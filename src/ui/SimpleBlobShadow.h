#pragma once
// A round shadow kept on the ground under a bone (its parent): it hides over a gap and grows as the bone
// rises. Its renderer is a flat child (a disc or a quad laid down).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ProjectSettings.h"

namespace bv {
class Transform;
}

namespace Brawlvane {

class SimpleBlobShadow : public bv::Behaviour {
public:
    bv::Ref<bv::Transform> FollowBone;
    float BlobShadowSize = 1.0f;
    float DistanceScale = 2.0f;
    float Yoffset = 0.1f;
    bv::LayerMask GroundLayerMask;
    bool followTerrainRotation = false;
    float rayDist = 10.0f;
    /// The player's shadow leaves its parent so the hero's turns and knock-backs do not swing it.
    bool _player = false;

    void Fields(bv::FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
};

}  // namespace Brawlvane
