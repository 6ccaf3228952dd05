/*
 * Carries out an enemy's movement, attacks and reactions to blows, with enemyState deciding what
 * is allowed at each moment. Movement requests are only staged in fixedVelocity and reach the
 * rigidbody at the next fixed step, so a state must be set before Move is called. An attack runs
 * from StartAttack through CheckForHit to a delayed Ready message, which returns the unit to IDLE.
 * Hit cancels that message and all running routines first, then ends in a block, death, a ground
 * hit, a knockdown or a light hit. The two routines at the end of a knockdown or ground hit
 * schedule Ready again once the unit gets up.
 */
#include "world/EnemyActions.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/AttackBox.h"
#include "game/ComboTracker.h"
#include "game/EffectPool.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/HealthSystem.h"
#include "game/HitStop.h"
#include "game/SceneServices.h"
#include "game/UnitAnimator.h"
#include "game/WindUpTint.h"
#include "world/CamSlowMotionDelay.h"
#include "world/EnemyManager.h"
#include "world/ShieldGuard.h"

namespace Brawlvane {

using bv::Vector3;

namespace {

// An inflictor that no longer exists counts as not the hero, so such a blow adds nothing to the
// combo.
bool inflictorIsHero(const DamageObject& d) {
    const bv::SceneObject* o = d.inflictor.get();
    return o && o->CompareTag("Player");
}

/// Ground pushes of a knockdown before the body is taken as unable to leave the ground (no lift given).
constexpr int kMaxKnockdownLiftSteps = 10;

}  // namespace

// The string is the name a visitor sees for each member. The area flags insideArea and behindWall
// and the reach values are not visited, so they stay run-time state only.
void EnemyActions::Fields(bv::FieldVisitor& f) {
    f("target", target)("animator", animator)("GFX", GFX)("rb", rb)("capsule", capsule)(
        "holdedWeapon", holdedWeapon)("posEfx", posEfx)("AttackList", AttackList)(
        "PickRandomAttack", PickRandomAttack)("hitZRange", hitZRange)("defendChance", defendChance)(
        "hitRecoveryTime", hitRecoveryTime)("standUpTime", standUpTime)(
        "canDefendDuringAttack", canDefendDuringAttack)("AttackPlayerAirborne", AttackPlayerAirborne)(
        "lastAttack", lastAttack)("AttackCounter", AttackCounter)("canHitEnemies", canHitEnemies)(
        "canHitDestroyableObjects", canHitDestroyableObjects)("lastAttackTime", lastAttackTime)(
        "pickARandomName", pickARandomName)("enemyNamesList", enemyNamesList)("enemyName", enemyName)(
        "attackRangeDistance", attackRangeDistance)("closeRangeDistance", closeRangeDistance)(
        "midRangeDistance", midRangeDistance)("farRangeDistance", farRangeDistance)(
        "RangeMarging", RangeMarging)("walkSpeed", walkSpeed)("walkBackwardSpeed", walkBackwardSpeed)(
        "sightDistance", sightDistance)("attackInterval", attackInterval)("rotationSpeed", rotationSpeed)(
        "lookaheadDistance", lookaheadDistance)("ignoreCliffs", ignoreCliffs)(
        "KnockdownTimeout", KnockdownTimeout)("KnockdownUpForce", KnockdownUpForce)(
        "KnockbackForce", KnockbackForce)("HitLayerMask", HitLayerMask)("CollisionLayer", CollisionLayer)(
        "randomizeValues", randomizeValues)("zSpreadMultiplier", zSpreadMultiplier)("range", range)(
        "enemyTactic", enemyTactic)("enemyState", enemyState)("currentDirection", currentDirection)(
        "targetSpotted", targetSpotted)("cliffSpotted", cliffSpotted)("wallspotted", wallspotted)(
        "isGrounded", isGrounded)("isDead", isDead)("moveDirection", moveDirection)("distance", distance)(
        "fixedVelocity", fixedVelocity)("updateVelocity", updateVelocity)(
        "NoMovementStates", NoMovementStates)("HitableStates", HitableStates)("ZSpread", ZSpread)(
        "distanceToTarget", distanceToTarget)("defendableStates", defendableStates);
}

// ---------------------------------------------------------------------------------------------------------
// Start-up and tuning

void EnemyActions::OnStart() {
    // Templates may leave the unit's own parts unnamed; they are always on the unit or its model.
    if (!rb) rb = GetComponent<bv::Rigidbody>();
    if (!capsule) capsule = GetComponent<bv::CapsuleCollider>();
    // Searched among the children as well, because the animator may sit on the model below the
    // unit.
    if (!animator) animator = GetComponentInChildren<UnitAnimator>();

    if (pickARandomName) enemyName = GetRandomName();
    if (!target) target = bv::SceneObject::FindWithTag("Player");
    EnemyManager::getActiveEnemies();
    // Hit consults this list for both the shield and the chance roll, so this one entry opens both
    // kinds of block during an attack.
    if (canDefendDuringAttack) defendableStates.push_back(UNITSTATE::ATTACK);

    // The mask is built from nothing and replaces any value loaded for HitLayerMask; the two flags
    // are what widen it beyond the player.
    int mask = bv::LayerMask::GetMask("Player");
    if (canHitEnemies) mask |= bv::LayerMask::GetMask("Enemy");
    if (canHitDestroyableObjects) mask |= bv::LayerMask::GetMask("DestroyableObject");
    HitLayerMask = bv::LayerMask(mask);
}

// Scales the current values in place, so a second call would compound the spread. One call takes a
// walkSpeed of 1.95 to somewhere between 1.56 and 2.34, and an attackInterval of 1.2 to between
// 0.84 and 1.8.
void EnemyActions::SetRandomValues() {
    walkSpeed *= bv::Random::Range(0.8f, 1.2f);
    walkBackwardSpeed *= bv::Random::Range(0.8f, 1.2f);
    attackInterval *= bv::Random::Range(0.7f, 1.5f);
    KnockdownTimeout *= bv::Random::Range(0.7f, 1.5f);
    KnockdownUpForce *= bv::Random::Range(0.8f, 1.2f);
    KnockbackForce *= bv::Random::Range(0.7f, 1.5f);
}

// ---------------------------------------------------------------------------------------------------------
// Velocity, root motion and facing

void EnemyActions::Move(const Vector3& vector, float speed) {
    // In these states the vertical speed is zeroed too, not just the walk. This is why callers set
    // enemyState before calling Move.
    if (InStates(NoMovementStates)) {
        fixedVelocity = Vector3::zero();
    } else {
        // Depth is walked five times faster so a line-up in z settles as quickly as the approach in x.
        const float fall = BodyVelocity().y + bv::Physics::gravity.y * bv::Time::fixedDeltaTime;
        // The body's own fall is carried on, since writing a plain walk velocity would cancel
        // gravity. With direction (0.6, 0, 0.8) and speed 2, x becomes 1.2 and z becomes 8.
        fixedVelocity = Vector3(vector.x * speed, fall, vector.z * speed * 5.0f);
    }
    updateVelocity = true;
}

// Skips the state check in Move. The knockdown slide needs this, because KNOCKDOWNGROUNDED is by
// default among the states in which Move stops everything.
void EnemyActions::SetVelocity(const Vector3& v) {
    fixedVelocity = v;
    updateVelocity = true;
}

// Each request is written once and then dropped, so physics has the body to itself until the next
// one. Of several requests made between two fixed steps, the last wins.
void EnemyActions::OnFixedUpdate() {
    if (!updateVelocity) return;
    if (bv::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
    updateVelocity = false;
}

// Turns root motion of the model into movement of the unit. Without moving the offset over, the
// model would drift away from its collider.
void EnemyActions::OnLateUpdate() {
    UnitAnimator* ua = animator.get();
    if (!ua) return;
    bv::Animator* a = ua->animator.get();
    if (!a || !a->applyRootMotion) return;
    bv::Transform* model = a->transform();
    const Vector3 offset = model->localPosition();
    if (offset == Vector3::zero()) return;
    // The clips move the model; the unit follows and the model goes back under it.
    model->SetLocalPosition(Vector3::zero());
    // The offset is signed by the facing, so the same clip carries the unit forward whichever way
    // it looks.
    transform()->SetPosition(transform()->position() +
                             offset * static_cast<float>(DirectionValue(currentDirection)));
}

// The logical facing flips at once while the visible rotation follows over several calls. At 15
// radians per second and a frame of 0.02 s a call turns at most 0.3 radians, so a half turn takes
// 11 calls. A target at exactly the same x counts as Left.
void EnemyActions::LookAtTarget(bv::Transform* _target) {
    if (!_target) return;
    currentDirection =
        _target->position().x >= transform()->position().x ? DIRECTION::Left : DIRECTION::Right;
    if (UnitAnimator* ua = animator.get()) ua->currentDirection = currentDirection;
    const Vector3 forward = transform()->forward();
    const Vector3 wanted = Vector3::forward() * static_cast<float>(DirectionValue(currentDirection));
    const Vector3 turned = Vector3::RotateTowards(forward, wanted, rotationSpeed * bv::Time::deltaTime, 0.0f);
    // Rewriting an unchanged rotation would still count as a move and re-place the body.
    if (Vector3::Angle(forward, turned) > 0.0f)
        transform()->SetRotation(bv::Quaternion::LookRotation(turned));
}

// Snaps the rotation in a single call and leaves currentDirection alone; callers that need both
// set the field themselves.
void EnemyActions::TurnToDir(DIRECTION dir) {
    if (!TurnsUnit(dir)) return;
    const Vector3 wanted = Vector3::forward() * static_cast<float>(DirectionValue(dir));
    if (Vector3::Angle(transform()->forward(), wanted) > 0.0f)
        transform()->SetRotation(bv::Quaternion::LookRotation(wanted));
}

// ---------------------------------------------------------------------------------------------------------
// Walking and probes

void EnemyActions::Ready() {
    StopWarning();
    // Set before the Move below, which then stages a full stop because IDLE is by default a
    // no-movement state.
    enemyState = UNITSTATE::IDLE;
    SetAnimatorTrigger("Idle");
    SetAnimatorFloat("MovementSpeed", 0.0f);
    Move(Vector3::zero(), 0.0f);
}

// Reads the distance field as it stands and does not measure it here. With a proximityRange of 3
// and a margin of 1, the unit advances from 3 upward, backs off at 2 or less and stands still in
// between; that gap keeps it from jittering around one threshold.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    bv::SceneObject* t = target.get();
    LookAtTarget(t ? t->transform() : nullptr);
    enemyState = UNITSTATE::WALK;
    if (!t) {
        Move(Vector3::zero(), 0.0f);
        SetAnimatorFloat("MovementSpeed", 0.0f);
        return;
    }

    float zOffset = ZSpread;
    // An engaging enemy may not stand further off in depth than its attack reaches. With an
    // attackRangeDistance of 1.4, a spread of 2 becomes 1.4 and a spread of -1 becomes 0.
    if (enemyTactic == ENEMYTACTIC::ENGAGE) zOffset = bv::Mathf::Clamp(zOffset, 0.0f, attackRangeDistance);

    const Vector3 own = transform()->position();
    const Vector3 to = t->transform()->position();
    // moveDirection is set before the probes: they look along it.
    if (distance >= proximityRange) {
        // The offset is added to the unit's own z, so it settles short of the target by that
        // amount: for a target at z 5 and an offset of 1, the z part reaches zero at z 4.
        moveDirection = Vector3(to.x - own.x, 0.0f, to.z - (own.z + zOffset));
        // The checks stop at the first one that fails, so wallspotted and cliffSpotted keep their
        // earlier values when a later probe is not reached.
        if (IsGrounded() && !WallSpotted() && !PitfallSpotted()) {
            Move(moveDirection.normalized(), walkSpeed);
            // This is the speed the body has now, not the one just staged, so the animation lags
            // the first step from a standstill.
            SetAnimatorFloat("MovementSpeed", BodyVelocity().sqrMagnitude());
            return;
        }
    } else if (distance <= proximityRange - movementMargin) {
        // Backing off runs along x only, so the unit keeps its depth while it makes room.
        moveDirection = Vector3(-(to.x - own.x), 0.0f, 0.0f);
        if (IsGrounded() && !WallSpotted() && !PitfallSpotted()) {
            Move(moveDirection.normalized(), walkBackwardSpeed);
            // The minus sign is what tells the animator a backward walk from a forward one.
            SetAnimatorFloat("MovementSpeed", -BodyVelocity().sqrMagnitude());
            return;
        }
    }
    // Reached inside the gap or when a probe blocks the way. The state is still WALK, so Move
    // keeps the fall and a unit in the air goes on dropping.
    Move(Vector3::zero(), 0.0f);
    SetAnimatorFloat("MovementSpeed", 0.0f);
}

bool EnemyActions::IsGrounded() {
    bv::CapsuleCollider* c = capsule.get();
    if (!c) return isGrounded = false;
    const bv::Bounds b = c->bounds();
    // The lower sphere is centred 0.1 above the bottom of the bounds and so reaches below the feet
    // by the radius less 0.1. With a half height of 1 and a radius of 0.3 it ends 1.2 below the
    // centre, which finds ground up to 0.2 under the feet.
    const Vector3 bottom = b.center - Vector3::up() * (b.extents.y - 0.1f);
    isGrounded = bv::Physics::CheckCapsule(b.center, bottom, c->radius(), CollisionLayer);
    return isGrounded;
}

bool EnemyActions::WallSpotted() {
    wallspotted = false;
    if (bv::CapsuleCollider* c = capsule.get()) {
        // Probes where the capsule's middle would be after lookaheadDistance along moveDirection,
        // so moveDirection has to be current when this is called.
        const Vector3 centre =
            transform()->position() + c->center() + moveDirection.normalized() * lookaheadDistance;
        wallspotted = bv::Physics::CheckSphere(centre, c->radius(), CollisionLayer);
    }
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    if (ignoreCliffs) return cliffSpotted = false;
    // Only the x part of the direction shifts the probe; a walk purely in depth tests the ground
    // under the unit itself.
    const float reach = (CapsuleRadius() + lookaheadDistance) * moveDirection.normalized().x;
    const Vector3 origin = transform()->position() + Vector3::up() * 0.3f + Vector3::right() * reach;
    // The ray starts 0.3 above the unit's position and is 1.0 long, so ground down to 0.7 below
    // that position still counts as floor and anything deeper as a pit.
    cliffSpotted = !bv::Physics::Raycast(origin, Vector3::down(), 1.0f, CollisionLayer);
    return cliffSpotted;
}

// ---------------------------------------------------------------------------------------------------------
// Attacking

void EnemyActions::ATTACK() {
    bv::SceneObject* t = target.get();
    if (!AttackPlayerAirborne && t)
        if (auto* unit = t->GetComponent<IUnit>(); unit && unit->JumpInProgress()) return;
    // An enemy without attacks cannot start one; it stays as it is.
    if (AttackList.empty()) return;
    const int count = static_cast<int>(AttackList.size());
    // The upper bound of the integer Range is left out, so the draw is a valid index. In list
    // order the counter is checked first, because it is a visited field and the list may have a
    // different length.
    if (PickRandomAttack)
        AttackCounter = bv::Random::Range(0, count);
    else if (AttackCounter < 0 || AttackCounter >= count)
        AttackCounter = 0;
    std::shared_ptr<DamageObject> attack = AttackList[static_cast<size_t>(AttackCounter)];
    if (!attack) return;
    StartAttack(attack);
    // Three attacks are played as 0, 1, 2, 0 and so on. A random pick leaves the counter at the
    // index drawn.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % count;
}

void EnemyActions::StartAttack(const std::shared_ptr<DamageObject>& attack) {
    if (!attack) return;
    bv::SceneObject* t = target.get();
    // Comes before Move, so that with ATTACK as a no-movement state the walk in progress is
    // stopped.
    enemyState = UNITSTATE::ATTACK;
    Move(Vector3::zero(), 0.0f);
    LookAtTarget(t ? t->transform() : nullptr);
    // LookAtTarget has just chosen the side but turned only part of the way; this completes the
    // turn so the model faces the side on which the attack box will lie.
    TurnToDir(currentDirection);

    SetAnimatorTrigger(attack->animTrigger);
    if (attack->DefenceOverride) Warn(attack->duration);
    // From here on the attack box, CheckForHit and EffectAttack work with this attack. The
    // inflictor is filled in because the unit struck reads it for its facing and push direction.
    lastAttack = attack;
    lastAttack->inflictor = gameObject();
    lastAttackTime = bv::Time::time;
    // Ends the attack even if it hits nothing. A blow taken earlier cancels this message in Hit.
    Invoke(GameMessage::Ready, lastAttack->duration);
}

// For a unit at (4, 0, 2) with a direction value of -1, a collHeight of 1 and a collDistance of
// 1.5 give (2.5, 1, 2). Without an attack it falls back to the unit's position.
Vector3 EnemyActions::AttackBoxCentre() const {
    const DamageObject* d = lastAttack.get();
    if (!d) return transform()->position();
    return transform()->position() + Vector3::up() * d->collHeight +
           Vector3::right() * (d->collDistance * static_cast<float>(DirectionValue(currentDirection)));
}

// CollSize and hitZRange are full lengths and are halved here: a size of 1 and a depth of 2 give
// (0.5, 0.5, 1).
Vector3 EnemyActions::AttackBoxHalfExtents() const {
    const float size = lastAttack ? lastAttack->CollSize : 0.0f;
    return Vector3(size * 0.5f, size * 0.5f, hitZRange * 0.5f);
}

void EnemyActions::CheckForHit() {
    std::shared_ptr<DamageObject> attack = lastAttack;  // kept alive while targets react
    if (!attack) return;
    StopWarning();
    // Cast to the interface the lookup returns, so that the two pointers can be compared. The test
    // matters once canHitEnemies puts the enemy layer into the mask, as the box could then find
    // its own unit.
    const auto* self = static_cast<IDamagable<DamageObject>*>(this);
    StrikeAttackBox(AttackBoxCentre(), AttackBoxHalfExtents(), HitLayerMask, [&](bv::Collider* col) {
        auto* damagable = col->gameObject()->GetComponent<IDamagable<DamageObject>>();
        if (damagable && damagable != self) damagable->Hit(attack);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Taking hits

void EnemyActions::Hit(const std::shared_ptr<DamageObject>& damage) {
    if (!damage) return;
    const DamageObject& d = *damage;
    // By default KNOCKDOWN, GROUNDHIT and DEATH are absent from this list, so a unit in the air,
    // just struck on the ground or dead ignores further blows entirely.
    if (!InStates(HitableStates)) return;
    // A unit lying down is open to ground attacks only.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !d.isGroundAttack) return;

    // Only the pending recovery goes: the depth spread due just after start must still run.
    CancelInvoke(GameMessage::Ready);
    StopWarning();
    // Ends a knockdown still waiting to stand up; otherwise it would later raise the unit in the
    // middle of the new reaction.
    StopAllRoutines();
    if (UnitAnimator* ua = animator.get()) ua->StopAllRoutines();
    Move(Vector3::zero(), 0.0f);
    // The same stamp as at the start of an attack, so whatever measures from lastAttackTime starts
    // over when the unit is struck.
    lastAttackTime = bv::Time::time;

    // The shield is asked before the chance roll and also for blows with DefenceOverride, which
    // the roll below leaves out. A counter replaces the DEFEND state with ATTACK straight away and
    // always uses the first attack of the list.
    if (auto* shield = GetComponent<ShieldGuard>();
        shield && InStates(defendableStates) && shield->Stops(d, *this)) {
        Defend();
        if (shield->TakeCounter() && !AttackList.empty()) StartAttack(AttackList.front());
        return;
    }
    if (!d.DefenceOverride && InStates(defendableStates)) {
        // The draw is 0 to 99, so a defendChance of 30 blocks on 0 to 29, which is 30 percent; 0
        // never blocks and 100 always does.
        if (static_cast<float>(bv::Random::Range(0, 100)) < defendChance) {
            Defend();
            return;
        }
    }

    const Vector3 own = transform()->position();
    GlobalAudioPlayer::PlaySFXAtPosition(d.hitSFX, own);
    HitStop::Land(d);
    if (inflictorIsHero(d)) ComboTracker::Land(bv::Time::time);
    bv::SceneObject* inflictor = d.inflictor.get();
    // The height is taken from the attacker's base, as for its attack box. An attacker at y 1 with
    // a collHeight of 1.2 puts the effect at y 2.2 above the struck unit's x and z.
    const float baseY = inflictor ? inflictor->transform()->position().y : own.y;
    ShowHitEffectAtPosition(Vector3(own.x, baseY + d.collHeight, own.z));

    if (bv::Camera* cam = bv::Camera::main()) {
        ShakeCamera(0.1f);
        if (d.slowMotionEffect)
            if (auto* slow = cam->GetComponent<CamSlowMotionDelay>()) slow->StartSlowMotionDelay(0.2f);
    }

    // Leaving at zero health keeps the reactions below from overwriting the state set by the death
    // handling or scheduling a Ready for a dead unit.
    if (auto* health = GetComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        if (health->CurrentHp == 0) return;  // "Death" has been delivered already
    }

    // A lying unit loses health but is neither turned nor pushed. GROUNDHIT is set before the
    // routine starts, so by default no second blow lands meanwhile.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        StopAllRoutines();
        enemyState = UNITSTATE::GROUNDHIT;
        StartRoutine(GroundHit(), "GroundHit");
        return;
    }

    const float inflictorX = inflictor ? inflictor->transform()->position().x : own.x;
    TurnToDir(inflictorX > own.x ? DIRECTION::Left : DIRECTION::Right);

    if (d.knockDown) {
        // The routine reads both forces from the fields, so they must be replaced before it
        // starts.
        ChangeKnock(d);
        StartRoutine(KnockDownSequence(d.inflictor), "KnockDownSequence");
        return;
    }

    // The upper bound is left out, so this gives Hit1 or Hit2.
    SetAnimatorTrigger("Hit" + std::to_string(bv::Random::Range(1, 3)));
    enemyState = UNITSTATE::HIT;
    LookAtTarget(inflictor ? inflictor->transform() : nullptr);
    if (UnitAnimator* ua = animator.get()) ua->AddForce(-KnockbackForce);
    // A struck enemy that was hanging back takes over an attacking role from another one.
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(gameObject());
    // HIT is itself hitable, so each further blow restarts this delay: with 0.4 s, blows at 0 and
    // 0.3 s end the reaction at 0.7 s.
    Invoke(GameMessage::Ready, hitRecoveryTime);
}

// The values remain in the fields afterwards, and later light hits push with the KnockbackForce
// left here.
void EnemyActions::ChangeKnock(const DamageObject& d) {
    KnockdownUpForce = d.knockUp;
    KnockbackForce = d.knockBack;
}

// Hit calls this before any health is taken and returns afterwards, so a blocked blow costs
// nothing.
void EnemyActions::Defend() {
    enemyState = UNITSTATE::DEFEND;
    if (UnitAnimator* ua = animator.get()) ua->ShowDefendEffect();
    SetAnimatorTrigger("Defend");
    GlobalAudioPlayer::PlaySFX("DefendHit");
    if (UnitAnimator* ua = animator.get()) ua->currentDirection = currentDirection;
}

void EnemyActions::ShowHitEffectAtPosition(const Vector3& pos) {
    bv::Template effect = bv::Resources::LoadTemplate("HitEffect");
    EffectPool::Spawn(effect, pos);
}

// Runs the fall in phases: push off, rise, drop, slide, lie and stand up. The inflictor is held as
// a Ref and looked up after the first wait, since it may be gone by then; the direction is then 1.
bv::Routine EnemyActions::KnockDownSequence(bv::Ref<bv::SceneObject> inflictor) {
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await bv::FixedStep{};

    int dir = 1;
    if (bv::SceneObject* i = inflictor.get())
        dir = i->transform()->position().x > transform()->position().x ? 1 : -1;
    currentDirection = static_cast<DIRECTION>(dir);
    if (UnitAnimator* ua = animator.get()) ua->currentDirection = currentDirection;
    TurnToDir(currentDirection);
    SetAnimatorTrigger("KnockDown_Up");

    // A blow without lift cannot raise the body; after a few pushes it counts as having left the ground.
    for (int steps = 0; IsGrounded() && steps < kMaxKnockdownLiftSteps; ++steps) {
        // Sent anew at each step because OnFixedUpdate uses up a request. An attacker to the right
        // gives dir 1, so forces of 4 and 5 push with (-4, 5, 0), away from it.
        SetVelocity(Vector3(static_cast<float>(-dir) * KnockbackForce, KnockdownUpForce, 0.0f));
        co_await bv::FixedStep{};
    }
    while (rb && !IsGrounded() && BodyVelocity().y >= 0.0f) co_await bv::FixedStep{};

    // Comes once the body stops rising or touches ground. The test of rb in the loops lets a unit
    // without a rigidbody pass through instead of waiting for a landing.
    SetAnimatorTrigger("KnockDown_Down");
    while (rb && !IsGrounded()) co_await bv::FixedStep{};

    SetAnimatorTrigger("KnockDown_End");
    GlobalAudioPlayer::PlaySFXAtPosition("Drop", transform()->position());
    SetAnimatorFloat("MovementSpeed", 0.0f);
    if (UnitAnimator* ua = animator.get()) ua->ShowDustEffectLand();
    // From here ground attacks can land. Hit then stops this routine, and GroundHit takes over the
    // getting up.
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(Vector3::zero(), 0.0f);
    if (UnitAnimator* ua = animator.get()) ua->ShowDustEffectLand();

    // Slide out of the landing speed over half a second.
    float t = 0.0f;
    // Still the landing speed, because the stop requested above is only staged. The first
    // SetVelocity in the loop replaces it before it reaches the body.
    const Vector3 from = BodyVelocity();
    while (t < 1.0f) {
        const Vector3 v = BodyVelocity();
        const Vector3 start(from.x, v.y + bv::Physics::gravity.y * bv::Time::fixedDeltaTime, from.z);
        // With a landing speed of -4 in x, the unit slides at -2 when t is 0.5. The vertical part
        // stays close to the body's own, so it can still settle on the ground.
        SetVelocity(Vector3::Lerp(start, Vector3(0.0f, v.y, 0.0f), bv::Mathf::Clamp01(t)));
        t += bv::Time::deltaTime * 2.0f;
        co_await bv::FixedStep{};
    }

    Move(Vector3::zero(), 0.0f);
    co_await bv::Seconds{KnockdownTimeout};

    // Checked after the wait, as the unit may have died while lying there.
    if (!isDead) {
        // STANDUP is hitable by default, so a blow can catch the unit while it rises and cancels
        // the Ready scheduled here.
        enemyState = UNITSTATE::STANDUP;
        SetAnimatorTrigger("StandUp");
        Invoke(GameMessage::Ready, standUpTime);
    }
}

// Waits the full KnockdownTimeout again, so a ground hit prolongs the time spent down. The state
// stays GROUNDHIT until Ready, which by default keeps the unit from being struck while it gets up,
// unlike after a plain knockdown.
bv::Routine EnemyActions::GroundHit() {
    CancelInvoke(GameMessage::Ready);
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyGroundPunchHit", transform()->position());
    SetAnimatorTrigger("GroundHit");
    co_await bv::Seconds{KnockdownTimeout};

    // A dead unit stays down.
    if (!isDead) {
        SetAnimatorTrigger("StandUp");
        Invoke(GameMessage::Ready, standUpTime);
    }
}

// Passes the object on while it still exists, so subscribers can identify the enemy by it.
void EnemyActions::DestroyUnit() {
    if (OnUnitDestroy.HasSubscribers()) OnUnitDestroy.Invoke(gameObject());
}

// ---------------------------------------------------------------------------------------------------------
// Names and helpers

std::string EnemyActions::GetRandomName() {
    if (!enemyNamesList) {
        bv::Log::Info(
            "no list of names was found, please create 'EnemyNames.txt' that contains a list of enemy names "
            "and put "
            "it in the 'Resources' folder.");
        return "";
    }
    std::vector<std::string> names;
    std::string current;
    for (char c : enemyNamesList->text) {
        // Both characters end a name, so a line break of \r\n leaves an empty entry between two
        // names. The draw below skips those.
        if (c == '\n' || c == '\r') {
            names.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // Adds a last line without a line break and also guarantees at least one entry, so the index
    // drawn below is valid for an empty text.
    names.push_back(current);

    std::string name;
    // The limit ends the search in a list of nothing but blank lines; the name then stays empty.
    for (int draw = 0; draw < 100; ++draw) {
        name = names[static_cast<size_t>(bv::Random::Range(0, static_cast<int>(names.size())))];
        if (!name.empty()) break;
    }
    return name;
}

void EnemyActions::Warn(float seconds) {
    UnitAnimator* ua = animator.get();
    if (!ua) return;
    auto* tint = ua->GetComponent<WindUpTint>();
    // Added on first use and found again for later warnings.
    if (!tint) tint = ua->gameObject()->AddComponent<WindUpTint>();
    tint->Warn(seconds);
}

// Called from Ready, CheckForHit and Hit, so the glow ends with whichever comes first: the strike,
// the end of the attack or a blow taken.
void EnemyActions::StopWarning() {
    if (UnitAnimator* ua = animator.get())
        if (auto* tint = ua->GetComponent<WindUpTint>()) tint->Stop();
}

bool EnemyActions::InStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), enemyState) != states.end();
}

// Zero without a rigidbody, so callers need no check of their own.
Vector3 EnemyActions::BodyVelocity() const {
    bv::Rigidbody* body = rb.get();
    return body ? body->velocity() : Vector3::zero();
}

float EnemyActions::CapsuleRadius() const {
    bv::CapsuleCollider* c = capsule.get();
    return c ? c->radius() : 0.0f;
}

// This and the two setters below do nothing without an animator, so the state logic runs the same
// for a unit that has none.
void EnemyActions::SetAnimatorTrigger(const std::string& name) {
    if (UnitAnimator* ua = animator.get()) ua->SetAnimatorTrigger(name);
}

void EnemyActions::SetAnimatorFloat(const std::string& name, float value) {
    if (UnitAnimator* ua = animator.get()) ua->SetAnimatorFloat(name, value);
}

void EnemyActions::SetAnimatorBool(const std::string& name, bool value) {
    if (UnitAnimator* ua = animator.get()) ua->SetAnimatorBool(name, value);
}

}  // namespace Brawlvane
