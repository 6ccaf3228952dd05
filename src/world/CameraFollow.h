#pragma once
// Moves the camera rig after the player with damped motion, kept inside the current area. The camera
// looks along world -z, so +x is screen left: MinLeft is the larger x limit, MaxRight the smaller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class CameraFollow : public bv::Behaviour {
public:
    bv::Ref<bv::Transform> target;
    /// The rig's world z; with FollowZAxis, the z offset from the target.
    float distanceToTarget = 5.0f;
    /// Subtracted from the target's y.
    float heightOffset = 5.0f;
    /// z component of the rig's rotation, which sets the pitch.
    float viewAngle = 10.0f;
    bv::Vector3 AdditionalOffset{0, 0, 0};
    bool FollowZAxis = false;
    float DampX = 3.0f;
    float DampY = 3.0f;
    float DampZ = 3.0f;
    float MinLeft = 0.0f;
    float MaxRight = 0.0f;
    /// Use the current area's wall as the screen-right limit; turns itself off when the wall is gone.
    bool UseWaveAreaCollider = false;
    /// The current area's wall, set by the wave controller.
    bv::Ref<bv::BoxCollider> CurrentAreaCollider;
    float AreaColliderViewOffset = 0.0f;
    /// On an upright screen the view keeps this width over height (the camera's narrowestAspect) so the
    /// lane fills the screen rather than a strip above the floor; the fight sits above the controls.
    float uprightAspect = 0.8f;

    void Fields(bv::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    void SetPlayerAsTarget();

    /// The rig's rotation for a view angle: a half turn about (0, 180, viewAngle).
    static bv::Quaternion ViewRotation(float viewAngle);

private:
    /// Sets the camera's shape for the screen (upright or wide) and returns how far to lower the rig so
    /// the fight stands above the on-screen controls (ScreenMargins) upright.
    float FrameForControls();
    float wideAspect_ = 0.0f;
    bool wideAspectKept_ = false;
};

}  // namespace Brawlvane
