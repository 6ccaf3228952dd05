// The hero on the receiving end: the guard, blows, the knock-down flight and death.
#include <algorithm>
#include <string>

#include "combat/HeroGround.h"
#include "combat/PlayerCombat.h"
#include "combat/PlayerMovement.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ComboTracker.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/HealthSystem.h"
#include "game/HitStop.h"
#include "game/ManaSystem.h"
#include "game/SceneServices.h"
#include "game/UnitAnimator.h"
#include "game/UnitRegistry.h"

namespace Brawlvane {

using bv::Vector3;

namespace {

constexpr float kGameOverFade = 1.3f;

}  // namespace

// Raising or lowering the guard on input; the overload taking a DamageObject answers a blocked
// blow instead. Lowering returns to IDLE straight away and leaves facing and velocity untouched.
void PlayerCombat::Defend(bool defend) {
    if (UnitAnimator* bridge = animator.get()) bridge->SetAnimatorBool("Defend", defend);
    if (!defend) {
        SetState(UNITSTATE::IDLE);
        return;
    }
    if (!canTurnWhileDefending) {
        // The guard keeps the side the body faces now, even mid-turn.
        const int yaw = bv::Mathf::RoundToInt(transform()->eulerAngles().y);
        currentDirection = yaw >= 180 && yaw <= 256 ? DIRECTION::Left : DIRECTION::Right;
    }
    TurnToDir(currentDirection);
    // Holding still must not cancel the push of a blocked blow.
    UnitAnimator* a = animator.get();
    if (!a || !a->IsRoutineRunning("AddForce")) SetVelocity(Vector3::zero());
    SetState(UNITSTATE::DEFEND);
}

// Sorts a blow into one of four outcomes: ignored, blocked, flinch or knock-down. The order
// matters: the guard is tested before health and the hit counter are touched, so a blocked blow
// costs guard points only and does not start a new hitThreshold window.
void PlayerCombat::Hit(const std::shared_ptr<DamageObject>& d) {
    if (!d) return;
    const float now = bv::Time::time;
    // Blows landing within hitThreshold seconds of the last unblocked one are dropped, as are
    // blows in a state outside HitableStates.
    if (now < LastHitTime + hitThreshold || !InStates(HitableStates)) return;

    CancelInvoke();  // an interrupted attack never reaches its end
    ShakeCamera(0.1f);

    bv::SceneObject* inflictor = d->inflictor.get();
    // A block needs the raised guard, a blow that does not override defence, and either the
    // attacker in front or blockAttacksFromBehind.
    if (State() == UNITSTATE::DEFEND && !d->DefenceOverride &&
        (isFacingTarget(inflictor) || blockAttacksFromBehind)) {
        Defend(*d);
        // A block costs a flat part plus a part that grows with damage. With a block cost of 5, a
        // damage cost of 0.5 and damage 10, the guard loses 5 + 0.5 * 10 = 10 points.
        guard -= guardBlockCost + guardDamageCost * static_cast<float>(d->damage);
        if (guard <= 0.0f) BreakGuard(inflictor);
        return;
    }

    UnitAnimator* a = animator.get();
    if (a) a->SetAnimatorBool("Defend", false);
    // Has to run before LastHitTime is stamped, because it measures the gap since the previous
    // blow.
    UpdateHitCounter();
    LastHitTime = now;
    if (a) a->ShowHitEffect();
    HitStop::Land(*d);
    ComboTracker::Break();

    if (HealthSystem* health = GetComponent<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        // At zero health the flinch and the knock-down are skipped, so neither a Ready call nor a
        // flight is started on top of the death handling.
        if (health->CurrentHp == 0) return;  // the "Death" message takes it from here
    }

    // The counter already includes this blow. With knockdownHitCount at 3, the first two quick
    // blows give 1 and 2 and only flinch, and the third gives 3 and knocks down. A blow in the air
    // or one marked knockDown goes straight to the flight.
    if (hitKnockDownCount < knockdownHitCount && IsGrounded() && !d->knockDown) {
        if (a) a->SetAnimatorTrigger("Hit" + std::to_string(bv::Random::Range(1, 3)));
        SetVelocity(Vector3::zero());
        SetState(UNITSTATE::HIT);
        Push(isFacingTarget(inflictor) ? -0.5f : 0.5f);  // away from the attacker
        PlaySFXAbove(d->hitSFX);
        PlaySFXAbove(hitVoiceSFX);
        // A further unblocked blow cancels this call at the top of Hit and sets its own, so
        // recovery counts from the latest blow.
        Invoke(GameMessage::Ready, hitRecoveryTime);
        return;
    }

    hitKnockDownCount = 0;
    // A blow without lift keeps the hero's own knock-down forces: with no upward speed the hero never
    // leaves the ground and the flight would never end.
    if (d->knockUp > 0.0f) {
        KnockbackForce = d->knockBack;
        KnockdownUpForce = d->knockUp;
    }
    // A second knock-down replaces the running one; two sequences at once would both write the
    // velocity and the state.
    StopRoutine("KnockDownSequence");
    StartRoutine(KnockDownSequence(d->inflictor), "KnockDownSequence");
    PlaySFXAbove(d->hitSFX);
    PlaySFXAbove(knockdownVoiceSFX);
}

void PlayerCombat::Defend(const DamageObject& d) {
    if (UnitAnimator* a = animator.get()) a->ShowDefendEffect();
    PlaySFXAbove(defenceHitSFX);
    Push(isFacingTarget(d.inflictor.get()) ? -hitKnockBackForce : hitKnockBackForce);
}

// Drains the guard while it is held and refills it once it has been down for guardRegenDelay
// seconds. The time stamp is renewed on each call in DEFEND, so the delay counts from the moment
// the guard drops. Refilling stops at guardPoints.
void PlayerCombat::UpdateGuard(float dt) {
    const float now = bv::Time::time;
    if (State() == UNITSTATE::DEFEND) {
        guardLoweredTime = now;
        guard -= guardHoldDrain * dt;
        if (guard <= 0.0f) BreakGuard(nullptr);
    } else if (now - guardLoweredTime >= guardRegenDelay) {
        guard = std::min(guardPoints, guard + guardRegen * dt);
    }
}

// Ends the guard in a stagger. The guard restarts at a fraction of its full value. The inflictor
// is null when holding the guard drained it, and then there is no push.
void PlayerCombat::BreakGuard(const bv::SceneObject* inflictor) {
    guard = guardPoints * guardAfterBreak;
    guardLoweredTime = bv::Time::time;
    CancelInvoke();
    UnitAnimator* a = animator.get();
    if (a) {
        a->SetAnimatorBool("Defend", false);
        a->SetAnimatorTrigger("Hit1");
        a->ShowHitEffect();
    }
    SetVelocity(Vector3::zero());
    SetState(UNITSTATE::HIT);
    if (inflictor) Push(isFacingTarget(inflictor) ? -hitKnockBackForce : hitKnockBackForce);
    PlaySFXAbove(guardBreakSFX);
    ShakeCamera(0.2f);
    // Runs out 0.01 s before the Ready call below is due.
    guardOpenUntil = bv::Time::time + guardBreakStun - 0.01f;
    Invoke(GameMessage::Ready, guardBreakStun);
}

// Counts blows that follow each other closely. The gap is taken from the previous blow, not from
// the first of the series: with a reset time of 2 s, blows 1.5 s apart keep counting up, while a
// pause of 2 s or more starts again at 1.
void PlayerCombat::UpdateHitCounter() {
    const float now = bv::Time::time;
    if (now - LastHitTime < static_cast<float>(hitKnockDownResetTime))
        ++hitKnockDownCount;
    else
        hitKnockDownCount = 1;
    LastHitTime = now;
}

bool PlayerCombat::IsGrounded() {
    auto* capsule = GetComponent<bv::CapsuleCollider>();
    const Vector3 centre = transform()->position() + (capsule ? capsule->center() : Vector3::zero());
    // Half the capsule's height plus a small margin. A capsule 2 units tall has extents.y of 1, so
    // the ray is 1.1 long and still finds ground 0.1 below the feet.
    const float length = (capsule ? capsule->bounds().extents.y : 0.0f) + 0.1f;
    return bv::Physics::Raycast(centre, Vector3::down(), length,
                                HeroGround(bv::LayerMask::GetMask("Environment")));
}

// The whole knock-down in order: launch, rise, fall, landing, slide, lying still, standing up. The
// steps that launch and watch the body wait on physics steps, where its velocity changes.
bv::Routine PlayerCombat::KnockDownSequence(bv::Ref<bv::SceneObject> inflictor) {
    SetState(UNITSTATE::KNOCKDOWN);
    if (UnitAnimator* a = animator.get()) a->StopAllRoutines();  // pending pushes
    co_await bv::FixedStep{};

    // Looked up after the wait, since the attacker may be gone by then. Without one, or with one
    // at the same x, the hero faces Right.
    bv::SceneObject* attacker = inflictor.get();
    const DIRECTION dir = attacker && attacker->transform()->position().x > transform()->position().x
                              ? DIRECTION::Left
                              : DIRECTION::Right;
    currentDirection = dir;
    TurnToDir(dir);
    if (PlayerMovement* movement = GetComponent<PlayerMovement>()) {
        // A jump still running would go on steering the body during the flight.
        movement->CancelJump();
        movement->SetDirection(dir);
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("KnockDown_Up");

    // Away from the attacker, until the body has left the ground.
    const float d = static_cast<float>(DirectionValue(dir));
    // The velocity is set again on each physics step until the ground ray misses, because the
    // ray's margin still reports ground just after take-off.
    while (IsGrounded()) {
        SetVelocity({KnockbackForce * -d, KnockdownUpForce, 0.0f});
        co_await bv::FixedStep{};
    }
    while (rb && rb->velocity().y >= 0.0f) co_await bv::FixedStep{};
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("KnockDown_Down");
    while (!IsGrounded()) co_await bv::FixedStep{};

    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorTrigger("KnockDown_End");
        a->ShowDustEffectLand();
    }
    ShakeCamera(0.3f);
    GlobalAudioPlayer::PlaySFXAtPosition("Drop", transform()->position());

    // Slide to a stop over half a second.
    const Vector3 from = rb ? rb->velocity() : Vector3::zero();
    // t grows at twice real time, so it reaches 1 after 0.5 s. The horizontal speed is scaled from
    // the landing speed, not from the current one, which makes the fade linear: at t = 0.25 three
    // quarters of it remain.
    for (float t = 0.0f; t < 1.0f; t += bv::Time::deltaTime * 2.0f) {
        const float v = rb ? rb->velocity().y : 0.0f;
        const float g = bv::Physics::gravity.y * bv::Time::fixedDeltaTime;
        SetVelocity({from.x * (1.0f - t), v + g * (1.0f - t), from.z * (1.0f - t)});
        co_await bv::NextFrame{};
    }

    SetVelocity(Vector3::zero());
    co_await bv::Seconds{KnockdownTimeout};
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("StandUp");
    SetState(UNITSTATE::STANDUP);
    co_await bv::Seconds{KnockdownStandUpTime};
    SetState(UNITSTATE::IDLE);
}

// Runs once per life: isDead turns away repeated messages until Revive clears it. Routines are
// stopped before ReStartLevel starts, or it would be stopped with them.
void PlayerCombat::Death() {
    if (isDead) return;
    isDead = true;
    StopAllRoutines();
    UnitAnimator* a = animator.get();
    if (a) a->StopAllRoutines();
    CancelInvoke();
    SetVelocity(Vector3::zero());
    PlaySFXAbove(DeathVoiceSFX);
    if (a) a->SetAnimatorBool("Death", true);
    if (ManaSystem* mana = manaSystem.get()) mana->ResetMp();
    UnitRegistry::HeroDied();
    StartRoutine(ReStartLevel(), "ReStartLevel");
}

void PlayerCombat::Revive() {
    if (!isDead) return;
    isDead = false;
    // Also stops a pending ReStartLevel, so a hero revived in time gets no game-over screen.
    StopAllRoutines();
    CancelInvoke();
    if (auto* health = GetComponent<HealthSystem>()) health->AddHealth(health->MaxHp);
    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorBool("Death", false);
        a->SetAnimatorTrigger("StandUp");
    }
    UnitRegistry::HeroRevived();
    StartRoutine(StandUpAgain(), "StandUpAgain");
}

// The same ending as a knock-down: STANDUP for KnockdownStandUpTime, then IDLE.
bv::Routine PlayerCombat::StandUpAgain() {
    SetState(UNITSTATE::STANDUP);
    co_await bv::Seconds{KnockdownStandUpTime};
    SetState(UNITSTATE::IDLE);
}

// Waits 2 s, starts the fade, and shows the menu when the fade time is over: 2 + 1.3 = 3.3 s after
// death.
bv::Routine PlayerCombat::ReStartLevel() {
    co_await bv::Seconds{2.0f};
    bv::Component* ui = FindUIManager();
    if (!ui) co_return;
    // The UI answers by name: its fader "Dim" (duration; the game-over screen loads nothing), the manager
    // "DisableAllScreens" and "ShowMenu".
    for (bv::Component* c : ui->GetComponentsInChildren<bv::Component>(true))
        if (c->typeName() == "UIFader") c->gameObject()->SendMessage(GameMessage::Dim, kGameOverFade);
    co_await bv::Seconds{kGameOverFade};
    // Looked up again, because the UI found before the wait may no longer exist.
    if (bv::Component* still = FindUIManager()) {
        still->gameObject()->SendMessage(GameMessage::DisableAllScreens);
        still->gameObject()->SendMessage(GameMessage::ShowMenu, std::string("GameOver"));
    }
}

}  // namespace Brawlvane
