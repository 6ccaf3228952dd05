#pragma once
// The hero's locomotion: walking on the ground plane, jumping, steering in the air, turning to face left
// or right, and staying inside the camera's view. Input arrives once per frame through the input manager's
// broadcasts; the body only ever gets its velocity inside a physics step.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ProjectSettings.h"
#include "game/GameMessages.h"
#include "game/UnitModel.h"
#include "game/UnitRegistry.h"

namespace bv {
class Rigidbody;
class CapsuleCollider;
}  // namespace bv

namespace Brawlvane {

class UnitAnimator;
class UnitState;

class PlayerMovement : public bv::Behaviour, public IUnit {
public:
    bv::Ref<UnitAnimator> animator;
    bv::Ref<bv::Rigidbody> rb;
    bv::Ref<UnitState> playerState;
    bv::Ref<bv::CapsuleCollider> capsule;
    /// Replaced on creation by the chosen hero's speed.
    float walkSpeed = 3.0f;
    float ZSpeed = 1.5f;
    float JumpForce = 8.0f;
    /// Up/down input moves the hero in depth while airborne.
    bool AllowDepthJumping = false;
    float AirAcceleration = 3.0f;
    float AirMaxSpeed = 3.0f;
    float rotationSpeed = 15.0f;      // radians per second on the ground
    float jumpRotationSpeed = 30.0f;  // radians per second in the air
    float lookAheadDistance = 0.2f;
    float landRecoveryTime = 0.1f;
    /// What counts as ground and as wall.
    bv::LayerMask CollisionLayer;
    std::string jumpUpVoice;
    std::string jumpLandVoice;
    /// 0 until the first horizontal input unless scene data sets it; 0 turns nothing.
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    bv::Vector2 inputDirection;
    bool jumpInProgress = false;
    bool JumpInProgress() const override { return jumpInProgress; }
    bool isGrounded = false;
    bool isDead = false;
    /// Handed to the body on the next physics step that allows movement.
    bv::Vector3 fixedVelocity;
    bool updateVelocity = false;
    std::array<bv::Plane, 6> frustrumPlanes{};
    bool playerInCameraView = false;
    std::vector<UNITSTATE> MovementStates = {UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::JUMPING,
                                             UNITSTATE::JUMPKICK, UNITSTATE::LAND};

    static void Messages(bv::MessageTable<PlayerMovement>& m) {
        m.on(GameMessage::Death, &PlayerMovement::Death).on(GameMessage::Revive, &PlayerMovement::Revive);
    }
    void Fields(bv::FieldVisitor& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

    /// The movement entry point, called every frame by the input broadcast.
    void InputEvent(bv::Vector2 dir);
    /// Starts a jump on JUMP; every other action is someone else's.
    void InputEventAction(INPUTACTION action);

    void SetVelocity(const bv::Vector3& velocity);
    void SetDirection(DIRECTION dir);
    DIRECTION getCurrentDirection() const { return currentDirection; }
    void updateDirection();
    /// Ends the jump where it is (a knockdown takes over the body).
    void CancelJump();
    /// Movement input is ignored from now on; the body is asked to stop.
    void Death();
    void Revive();

    bool IsGrounded();
    bool WallInFront();
    bool PlayerInsideCamViewArea();
    void setPlayerState(UNITSTATE state);

private:
    bool InMovementState() const;
    void GroundStep(bv::Vector2 input);
    void AirborneStep(bv::Vector2 input);
    void LookToDir(DIRECTION dir);
    bv::Routine JumpSequence();
    bv::Vector3 BodyVelocity() const;
    float FallSpeedAfterStep() const;
    float CapsuleRadius() const;
};

}  // namespace Brawlvane
