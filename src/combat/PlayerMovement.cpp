/*
 * Turns move and jump input into the hero's velocity, facing, unit state and animator values.
 * Input callbacks don't move the body: they store a velocity request, and FixedUpdate applies it
 * once the unit state is one that allows movement. While a jump is in progress a push steers in
 * the air, otherwise it walks the hero. The jump is a routine running on physics steps, from the
 * upward push through landing to the recovery. Ground, wall and camera view tests limit these
 * moves.
 */
#include "combat/PlayerMovement.h"

#include <algorithm>
#include <span>

#include "combat/HeroGround.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/GeometryUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/GlobalAudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "game/InputManager.h"
#include "game/UnitAnimator.h"
#include "game/UnitState.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PlayerMovement);

using bv::Vector2;
using bv::Vector3;

namespace {

// The shape the levels are framed for (a phone held sideways; also the headless view's).
constexpr float kPlayAspect = 16.0f / 9.0f;

}  // namespace

void PlayerMovement::Fields(bv::FieldVisitor& f) {
    f("animator", animator)("rb", rb)("playerState", playerState)("capsule", capsule)("walkSpeed", walkSpeed)(
        "ZSpeed", ZSpeed)("JumpForce", JumpForce)("AllowDepthJumping", AllowDepthJumping)(
        "AirAcceleration", AirAcceleration)("AirMaxSpeed", AirMaxSpeed)("rotationSpeed", rotationSpeed)(
        "jumpRotationSpeed", jumpRotationSpeed)("lookAheadDistance", lookAheadDistance)(
        "landRecoveryTime", landRecoveryTime)("CollisionLayer", CollisionLayer)("jumpUpVoice", jumpUpVoice)(
        "jumpLandVoice", jumpLandVoice)("currentDirection", currentDirection)(
        "inputDirection", inputDirection)("jumpInProgress", jumpInProgress)("isGrounded", isGrounded)(
        "isDead", isDead)("fixedVelocity", fixedVelocity)("updateVelocity", updateVelocity)(
        "playerInCameraView", playerInCameraView)("MovementStates", MovementStates);
}

// Sideways walking takes the global speed, whatever the field held before; ZSpeed keeps its own
// value.
void PlayerMovement::Awake() { walkSpeed = GlobalPlayerData::speed; }

void PlayerMovement::OnEnable() {
    InputManager::onInputEvent.Add(this, [this](Vector2 dir) { InputEvent(dir); });
    InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION action) { InputEventAction(action); });
}

// Handlers are keyed by this object, so both must be removed here or the static events would keep
// calling it while disabled.
void PlayerMovement::OnDisable() {
    InputManager::onInputEvent.Remove(this);
    InputManager::onCombatInputEvent.Remove(this);
}

void PlayerMovement::Start() {
    if (!animator) animator = GetComponentInChildren<UnitAnimator>();
    if (!rb) rb = GetComponent<bv::Rigidbody>();
    if (!playerState) playerState = GetComponent<UnitState>();
    if (!capsule) capsule = GetComponent<bv::CapsuleCollider>();

    const std::string& objectName = gameObject()->name();
    // Only the first missing part is reported; the methods below still check their references or
    // go through InMovementState.
    if (!animator)
        bv::Log::Error("No animator found inside " + objectName);
    else if (!rb)
        bv::Log::Error("No Rigidbody component found on " + objectName);
    else if (!playerState)
        bv::Log::Error("No UnitState component found on " + objectName);
    else if (!capsule)
        bv::Log::Error("No Capsule Collider found on " + objectName);
}

void PlayerMovement::FixedUpdate() {
    // Refreshed first, because the animator values below and the turn speed in LookToDir read the
    // stored result.
    isGrounded = IsGrounded();

    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorBool("isGrounded", isGrounded);
        const bool knockedDown = playerState && playerState->currentState == UNITSTATE::KNOCKDOWN;
        // The 0.1 limit counts the top of a jump, where vertical speed is near zero, as falling
        // already.
        a->SetAnimatorBool("Falling", !isGrounded && BodyVelocity().y < 0.1f && !knockedDown);
        a->SetDirection(currentDirection);
    }

    playerInCameraView = PlayerInsideCamViewArea();

    // A state outside the list (attack, hit, knockdown) owns the body; the velocity waits for it to end.
    if (updateVelocity && InMovementState()) {
        if (bv::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
        // Each request is applied once; clearing the flag also lets AirborneStep place its next
        // one.
        updateVelocity = false;
    }
}

// False without a UnitState, so callers that pass this check may use playerState directly.
bool PlayerMovement::InMovementState() const {
    UnitState* s = playerState.get();
    return s &&
           std::find(MovementStates.begin(), MovementStates.end(), s->currentState) != MovementStates.end();
}

Vector3 PlayerMovement::BodyVelocity() const {
    bv::Rigidbody* body = rb.get();
    return body ? body->velocity() : Vector3::zero();
}

// A velocity request replaces the vertical part too, so the fall must be carried along. For
// example, at -2 with gravity -10 and a step of 0.02 the result is -2.2.
float PlayerMovement::FallSpeedAfterStep() const {
    return BodyVelocity().y + bv::Physics::gravity.y * bv::Time::fixedDeltaTime;
}

float PlayerMovement::CapsuleRadius() const {
    bv::CapsuleCollider* c = capsule.get();
    return c ? c->radius() : 0.0f;
}

void PlayerMovement::InputEvent(Vector2 dir) {
    inputDirection = dir;
    if (!InMovementState() || isDead) return;
    if (jumpInProgress)
        AirborneStep(dir);
    else
        GroundStep(dir);
}

void PlayerMovement::GroundStep(Vector2 input) {
    // During the landing recovery walking input is dropped, which keeps the LAND state and the
    // stop requested by JumpSequence.
    if (playerState->currentState == UNITSTATE::LAND) return;

    float x = 0.0f;
    float z = 0.0f;
    UNITSTATE next = UNITSTATE::IDLE;
    if (rb && input.sqrMagnitude() > 0.0f && PlayerInsideCamViewArea()) {
        // Input and world axes are mirrored: a push of x = 1 gives -walkSpeed, and WallInFront
        // negates the input the same way.
        x = -input.x * walkSpeed;
        z = WallInFront() ? 0.0f : -input.y * ZSpeed;  // a wall stops depth only
        next = UNITSTATE::WALK;
    }
    const float y = FallSpeedAfterStep();
    SetVelocity({x, y, z});
    setPlayerState(next);

    // Out of view: up/down moves along the camera-to-hero line, which brings the hero back into view.
    if (input.y != 0.0f && !PlayerInsideCamViewArea()) {
        if (bv::Camera* cam = bv::Camera::main()) {
            // The line is not normalised, so at full push the speed equals the horizontal distance
            // to the camera. A push of y = -1 with a difference of 3 and 8 gives -3 and -8,
            // towards the camera.
            const Vector3 away = transform()->position() - cam->transform()->position();
            SetVelocity({input.y * away.x, y, input.y * away.z});
        }
    }

    // A pure up or down push keeps the last facing. On the ground even a light push turns the
    // hero: x = 0.2 gives -1.
    if (input.x != 0.0f)
        currentDirection = static_cast<DIRECTION>(bv::Mathf::RoundToInt(bv::Mathf::Sign(-input.x)));

    // This is the squared speed the body has now, not the request just stored: a speed of 3 is
    // passed as 9.
    if (UnitAnimator* a = animator.get()) a->SetAnimatorFloat("MovementSpeed", BodyVelocity().sqrMagnitude());

    LookToDir(currentDirection);
}

void PlayerMovement::AirborneStep(Vector2 input) {
    if (!WallInFront() && PlayerInsideCamViewArea()) {
        // The turn rounds the raw value, so a light analogue push (|x| <= 0.5) does not turn the hero.
        const int rounded = bv::Mathf::RoundToInt(-input.x);
        LookToDir(input.x != 0.0f ? static_cast<DIRECTION>(rounded) : currentDirection);

        const int d = std::clamp(rounded, -1, 1);
        const float step = bv::Time::fixedDeltaTime;
        // Air steering adds to the current speed instead of replacing it, so letting go keeps the
        // drift. With AirMaxSpeed 3, AirAcceleration 3 and a step of 0.02, each step adds 0.18
        // until the limit of 3.
        const float x =
            bv::Mathf::Clamp(BodyVelocity().x + AirMaxSpeed * static_cast<float>(d) * step * AirAcceleration,
                             -AirMaxSpeed, AirMaxSpeed);
        // A waiting request may be the upward push from JumpSequence; overwriting it would lose
        // the take-off.
        if (updateVelocity) return;
        const float z = AllowDepthJumping ? -input.y * ZSpeed : 0.0f;
        SetVelocity({x, FallSpeedAfterStep(), z});
    } else if (!updateVelocity) {
        // Against a wall or at the edge of the view the hero drops straight down.
        SetVelocity({0.0f, FallSpeedAfterStep(), 0.0f});
    }
}

void PlayerMovement::InputEventAction(INPUTACTION action) {
    if (action != INPUTACTION::JUMP) return;
    if (!InMovementState() || isDead || playerState->currentState == UNITSTATE::JUMPING) return;
    if (!IsGrounded()) return;
    // Ends an earlier JumpSequence still in its waits, so that two never set the state in turn.
    StopAllRoutines();
    StartRoutine(JumpSequence(), "JumpSequence");
}

bv::Routine PlayerMovement::JumpSequence() {
    // Set before the first wait, so a push arriving meanwhile goes to AirborneStep and not to
    // GroundStep, which would set the state to WALK or IDLE.
    jumpInProgress = true;
    setPlayerState(UNITSTATE::JUMPING);
    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorBool("JumpInProgress", true);
        a->SetAnimatorTrigger("JumpUp");
        a->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform()->position());
    co_await bv::FixedStep{};

    // Keep pushing up until the body has left the ground; this also clears any ground speed.
    while (IsGrounded()) {
        SetVelocity({0.0f, JumpForce, 0.0f});
        co_await bv::FixedStep{};
    }
    while (!IsGrounded()) co_await bv::FixedStep{};

    setPlayerState(UNITSTATE::LAND);
    SetVelocity(Vector3::zero());
    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorFloat("MovementSpeed", 0.0f);
        a->SetAnimatorBool("JumpInProgress", false);
        a->SetAnimatorBool("JumpKickActive", false);
        a->ShowDustEffectLand();
    }
    GlobalAudioPlayer::PlaySFX("FootStep");
    if (!jumpLandVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform()->position());
    // Cleared before the recovery wait; from here LAND alone holds back walking.
    jumpInProgress = false;

    // A hit or an attack during the recovery owns the state; only an undisturbed landing ends in IDLE.
    if (playerState && playerState->currentState == UNITSTATE::LAND) {
        co_await bv::Seconds{landRecoveryTime};
        // Checked again, since the state may have changed during the wait.
        if (playerState && playerState->currentState == UNITSTATE::LAND) setPlayerState(UNITSTATE::IDLE);
    }
}

// Only stores the request. A later call before the next physics step replaces it, and it stays
// pending while the state forbids movement.
void PlayerMovement::SetVelocity(const Vector3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void PlayerMovement::SetDirection(DIRECTION dir) {
    currentDirection = dir;
    LookToDir(currentDirection);
}

void PlayerMovement::updateDirection() { LookToDir(currentDirection); }

void PlayerMovement::LookToDir(DIRECTION dir) {
    if (!TurnsUnit(dir)) return;
    // Each call turns only part of the way, so a full turn takes several calls, at a different
    // rate in the air.
    const float speed = isGrounded ? rotationSpeed : jumpRotationSpeed;
    const Vector3 forward = transform()->forward();
    const Vector3 target = FacingLookDirection(dir);
    const Vector3 turned = Vector3::RotateTowards(forward, target, speed * bv::Time::deltaTime, 0.0f);
    // Rewriting an unchanged rotation would still count as a move and re-place the body.
    if (Vector3::Angle(forward, turned) > 0.0f)
        transform()->SetRotation(bv::Quaternion::LookRotation(turned));
    // The new direction counts at once, though the body may still be turning. A direction refused
    // above leaves it unchanged.
    currentDirection = dir;
}

// Stopping the routine skips its landing steps, so the unit state is left for the caller to set.
void PlayerMovement::CancelJump() {
    jumpInProgress = false;
    StopAllRoutines();
}

// The flag makes both input handlers refuse, and the zero velocity replaces any pending request.
void PlayerMovement::Death() {
    isDead = true;
    fixedVelocity = Vector3::zero();
    updateVelocity = true;
}

void PlayerMovement::Revive() {
    isDead = false;
    fixedVelocity = Vector3::zero();
    updateVelocity = true;
}

// Also updates the stored isGrounded; without a capsule the hero counts as airborne and cannot
// start a jump.
bool PlayerMovement::IsGrounded() {
    bv::CapsuleCollider* c = capsule.get();
    if (!c) {
        isGrounded = false;
        return false;
    }
    const Vector3 position = transform()->position();
    // With a radius of 0.4 the lower sphere's centre is 0.3 above the position, so it ends at
    // -0.1.
    const float radius = c->radius();
    // The bottom sphere reaches 0.1 below the feet.
    isGrounded = bv::Physics::CheckCapsule(position + c->center(), position + Vector3::up() * (radius - 0.1f),
                                           radius, HeroGround(CollisionLayer));
    return isGrounded;
}

bool PlayerMovement::WallInFront() {
    bv::CapsuleCollider* c = capsule.get();
    if (!c) return false;
    const float radius = c->radius();
    // The sphere's lowest point is 0.1 above the feet, which keeps level floor out of the test. It
    // is shifted by the push, so a weaker push looks less far ahead.
    const Vector3 centre = transform()->position() + Vector3::up() * (radius + 0.1f) -
                           Vector3(inputDirection.x, 0.0f, inputDirection.y) * lookAheadDistance;
    return bv::Physics::CheckSphere(centre, radius, CollisionLayer);
}

bool PlayerMovement::PlayerInsideCamViewArea() {
    bv::Camera* cam = bv::Camera::main();
    // Without a camera the view puts no limit on movement.
    if (!cam) return true;
    // The camera as placed, but at the game's own shape rather than the window's: how far the hero may
    // walk must not change with the window (an upright phone would see a strip a few steps wide).
    bv::Transform* eye = cam->transform();
    frustrumPlanes =
        bv::GeometryUtility::CalculateFrustumPlanes(eye->position(), eye->rotation(), cam->fieldOfView,
                                                    kPlayAspect, cam->nearClipPlane, cam->farClipPlane);
    const float r = CapsuleRadius();
    // The box is shifted towards the facing side, so the hero is stopped before leaving the view.
    // GroundStep still updates the direction when stopped, so pushing back moves the box inwards
    // and walking can resume.
    const Vector3 centre =
        transform()->position() + Vector3::right() * static_cast<float>(DirectionValue(currentDirection));
    return bv::GeometryUtility::TestPlanesAABB(std::span<const bv::Plane>(frustrumPlanes),
                                               bv::Bounds(centre, {r, r, r}));
}

// Writes the state without checking the old one; callers must make sure they don't override a hit
// or an attack.
void PlayerMovement::setPlayerState(UNITSTATE state) {
    if (UnitState* s = playerState.get())
        s->currentState = state;
    else
        bv::Log::Error("no playerState found on this gameObject");
}

}  // namespace Brawlvane
