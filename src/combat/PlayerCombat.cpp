/*
 * Turns the hero's combat input into attacks and their hits. An action passes the state gate in
 * CombatInputEvent, becomes a weapon swing, ground attack, jump kick or combo step, and usually
 * starts through doAttack, which stamps the state, record, time and facing that later steps read.
 * Ready then ends a timed attack or plays the queued step, while a jump kick strikes from its own
 * routine until the state changes. Both chains share attackNum, lastAttack and the two continue
 * flags, and velocities wait in fixedVelocity for the next physics step.
 */
#include "combat/PlayerCombat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/PlayerMovement.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/AttackBox.h"
#include "game/GameMessages.h"
#include "game/GlobalAudioPlayer.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/ManaSystem.h"
#include "game/SceneServices.h"
#include "game/UnitAnimator.h"
#include "game/UnitRegistry.h"
#include "game/UnitState.h"
#include "game/Weapon.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(PlayerCombat);

using bv::Vector3;

namespace {

// The hero's stats come from the menu; a broken value must not become undefined behaviour.
int Truncate(float v) {
    // Half the int range leaves headroom for the bonuses added afterwards: a stat of 1e12 becomes
    // 1073741823, and adding 50 to that still fits. Converting an out-of-range float or a NaN
    // directly would be undefined.
    constexpr int kHighest = std::numeric_limits<int>::max() / 2;
    constexpr int kLowest = std::numeric_limits<int>::min() / 2;
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(kHighest)) return kHighest;
    if (v <= static_cast<float>(kLowest)) return kLowest;
    return static_cast<int>(v);
}

// Depth-first search that excludes t itself. A match deep under an earlier child wins over a
// direct child that comes later; null when nothing below has the name.
bv::Transform* FindBelow(bv::Transform* t, std::string_view name) {
    for (bv::Transform* child : t->children()) {
        if (child->gameObject()->name() == name) return child;
        if (bv::Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Settings and running state are listed side by side. Some visited values do not last: Awake
// overwrites hitZRange and the attack damages, and Start looks the layers up again.
void PlayerCombat::Fields(bv::FieldVisitor& f) {
    f("weaponBone", weaponBone)("posEfx", posEfx)("animator", animator)("playerState", playerState)("rb", rb)(
        "hitZRange", hitZRange)("attackNum", attackNum)("PunchCombo", PunchCombo)("KickCombo", KickCombo)(
        "PowerData", PowerData)("JumpKickData", JumpKickData)("GroundPunchData", GroundPunchData)(
        "GroundKickData", GroundKickData)("lastAttack", lastAttack)(
        "blockAttacksFromBehind", blockAttacksFromBehind)("isFullPower", isFullPower)(
        "comboContinueOnHit", comboContinueOnHit)("resetComboChainOnChangeCombo",
                                                  resetComboChainOnChangeCombo)(
        "invulnerableDuringJump", invulnerableDuringJump)("canTurnWhileDefending", canTurnWhileDefending)(
        "hitRecoveryTime", hitRecoveryTime)("hitThreshold", hitThreshold)(
        "hitKnockBackForce", hitKnockBackForce)("GroundAttackDistance", GroundAttackDistance)(
        "knockdownHitCount", knockdownHitCount)("KnockdownTimeout", KnockdownTimeout)(
        "KnockdownUpForce", KnockdownUpForce)("KnockbackForce", KnockbackForce)(
        "KnockdownStandUpTime", KnockdownStandUpTime)("knockdownVoiceSFX", knockdownVoiceSFX)(
        "hitVoiceSFX", hitVoiceSFX)("DeathVoiceSFX", DeathVoiceSFX)("defenceHitSFX", defenceHitSFX)(
        "guardPoints", guardPoints)("guardHoldDrain", guardHoldDrain)("guardBlockCost", guardBlockCost)(
        "guardDamageCost", guardDamageCost)("guardRegen", guardRegen)("guardRegenDelay", guardRegenDelay)(
        "guardBreakStun", guardBreakStun)("guardAfterBreak", guardAfterBreak)("guardBreakSFX", guardBreakSFX)(
        "guard", guard)("currentDirection", currentDirection)("itemInRange", itemInRange)(
        "manaSystem", manaSystem)("continuePunchCombo", continuePunchCombo)(
        "continueKickCombo", continueKickCombo)("lastAttackTime", lastAttackTime)("targetHit", targetHit)(
        "hitKnockDownCount", hitKnockDownCount)("hitKnockDownResetTime", hitKnockDownResetTime)(
        "LastHitTime", LastHitTime)("isDead", isDead)("EnemyLayer", EnemyLayer)(
        "DestroyableObjectLayer", DestroyableObjectLayer)("EnvironmentLayer", EnvironmentLayer)(
        "HitLayerMask", HitLayerMask)("isGrounded", isGrounded)("fixedVelocity", fixedVelocity)(
        "updateVelocity", updateVelocity)("inputManager", inputManager)("lastAttackInput", lastAttackInput)(
        "lastAttackDirection", lastAttackDirection)("AttackStates", AttackStates)(
        "HitableStates", HitableStates)("DefendStates", DefendStates);
}

// ---- start-up ----

void PlayerCombat::Awake() {
    // Damage is derived from the menu's stats and replaces what the records held. With punch at
    // 10, a chain of three deals 11, 12 and 13, the ground punch 14 and the power attack 60; with
    // kick at 10, the jump kick deals 15 and the ground kick 16.
    const int punch = Truncate(GlobalPlayerData::punch);
    const int kick = Truncate(GlobalPlayerData::kick);
    // Empty slots are skipped but still count in the index, so a step after a gap keeps the damage
    // of its position.
    for (size_t i = 0; i < PunchCombo.size(); ++i)
        if (PunchCombo[i]) PunchCombo[i]->damage = static_cast<int>(i) + punch + 1;
    for (size_t i = 0; i < KickCombo.size(); ++i)
        if (KickCombo[i]) KickCombo[i]->damage = static_cast<int>(i) + kick + 1;
    hitZRange = GlobalPlayerData::hitrange;
    if (PowerData) PowerData->damage = punch + 50;
    if (GroundPunchData) GroundPunchData->damage = punch + 4;
    if (GroundKickData) GroundKickData->damage = kick + 6;
    if (JumpKickData) JumpKickData->damage = kick + 5;
    // A kick (and the power attack) knocks a raised shield aside; punches only meet it.
    for (const Attack& k : KickCombo)
        if (k) k->breaksShield = true;
    for (const Attack* a : {&PowerData, &JumpKickData, &GroundKickData})
        if (*a) (*a)->breaksShield = true;
}

// Both handlers capture a raw this and are registered under it as the key, which OnDisable uses to
// take them off again. One left behind would run on a disabled or destroyed hero.
void PlayerCombat::OnEnable() {
    InputManager::onInputEvent.Add(this, [this](bv::Vector2 v) { MovementInputEvent(v); });
    InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION a) { CombatInputEvent(a); });
}

void PlayerCombat::OnDisable() {
    InputManager::onInputEvent.Remove(this);
    InputManager::onCombatInputEvent.Remove(this);
}

// References that are already set are kept; the searches fill only the empty ones. A missing
// animator, state or body is logged and start-up goes on, which is why the methods here test these
// references before using them.
void PlayerCombat::Start() {
    if (!animator) animator = GetComponentInChildren<UnitAnimator>();
    if (!playerState) playerState = GetComponent<UnitState>();
    if (!manaSystem) manaSystem = GetComponent<ManaSystem>();
    if (!rb) rb = GetComponent<bv::Rigidbody>();
    if (!inputManager) inputManager = bv::SceneObject::FindObjectOfType<InputManager>();
    // The hand bone sits inside the model template, out of reach of the hero's own references.
    if (!weaponBone)
        if (bv::Transform* bone = FindBelow(transform(), "WeaponBone")) weaponBone = bone->gameObject();

    // Later changes to the flag come through CheckPower, so a bar that is full from the start has
    // to be noticed here.
    if (ManaSystem* mana = manaSystem.get()) isFullPower = mana->isFullMana();

    EnemyLayer = bv::ProjectSettings::NameToLayer("Enemy");
    DestroyableObjectLayer = bv::ProjectSettings::NameToLayer("DestroyableObject");
    EnvironmentLayer = bv::ProjectSettings::NameToLayer("Environment");
    HitLayerMask = bv::LayerMask::GetMask("DestroyableObject", "Enemy");

    const std::string& objectName = gameObject()->name();
    if (!animator) bv::Log::Error("No player animator found inside " + objectName);
    if (!playerState) bv::Log::Error("No playerState component found on " + objectName);
    if (!rb) bv::Log::Error("No rigidbody component found on " + objectName);

    // The list is a visited field and may already hold JUMPING; the search keeps it from being
    // added twice.
    if (!invulnerableDuringJump &&
        std::find(HitableStates.begin(), HitableStates.end(), UNITSTATE::JUMPING) == HitableStates.end())
        HitableStates.push_back(UNITSTATE::JUMPING);
}

// ---- every frame ----

void PlayerCombat::Update() {
    // The animator's bool is the source of the footing that the attack choices read. Without an
    // animator the last value stays.
    if (UnitAnimator* a = animator.get()) isGrounded = a->GetAnimatorBool("isGrounded");
    // The guard is read from the input manager; a scene without one has nobody to hold it.
    if (!isDead && isGrounded && InStates(DefendStates) && inputManager)
        Defend(InputManager::isDefendKeyDown());
    // Unlike the key reading above, this runs for a living hero in any state, in the air as well.
    if (!isDead) UpdateGuard(bv::Time::deltaTime);
}

void PlayerCombat::FixedUpdate() {
    // Unlike movement, combat owns the body in every state.
    if (!updateVelocity) return;
    // Applied once per request: after this step the body's velocity is left alone until
    // SetVelocity is called again. If several requests arrive between two steps, the last one
    // counts.
    if (bv::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
    updateVelocity = false;
}

void PlayerCombat::LateUpdate() {
    // Clips that move the model carry the hero along; the model itself goes back under the hero.
    UnitAnimator* a = animator.get();
    bv::Animator* engineAnimator = a ? a->animator.get() : nullptr;
    if (!engineAnimator || !engineAnimator->applyRootMotion) return;
    bv::Transform* model = a->transform();
    // The offset has to be read before the model is reset, or the distance the clip covered would
    // be lost.
    const Vector3 offset = model->localPosition();
    if (offset == Vector3::zero()) return;
    model->SetLocalPosition(Vector3::zero());
    // The offset is local to the model, so the facing value turns it into a world step: with a
    // value of -1 an offset of 0.2 on x moves the hero by +0.2, with a value of 1 by -0.2.
    transform()->SetPosition(transform()->position() +
                             offset * -static_cast<float>(DirectionValue(currentDirection)));
}

// ---- input ----

void PlayerCombat::MovementInputEvent(bv::Vector2 inputVector) {
    // The sign is flipped: input to positive x gives direction value -1. Input with no x part,
    // such as moving straight up or down, keeps the facing.
    if (inputVector.x != 0.0f)
        currentDirection = static_cast<DIRECTION>(bv::Mathf::RoundToInt(bv::Mathf::Sign(-inputVector.x)));
}

// The order of the tests is the priority of a punch press: pick up an item, swing a held weapon,
// strike a downed enemy, and only then the punch chain. A press outside AttackStates is dropped,
// not remembered.
void PlayerCombat::CombatInputEvent(INPUTACTION action) {
    if (!InStates(AttackStates) || isDead) return;
    const UNITSTATE state = State();

    if (action == INPUTACTION::PUNCH) {
        if (itemInRange && isGrounded && !currentWeapon) {
            interactWithItem();
            return;
        }
        // A held weapon always swings, even with an item in reach.
        if (currentWeapon && isGrounded) {
            WeaponAttack();
            return;
        }
        // The press is used up here even if the ground punch has no trigger, so it does not fall
        // through to a standing punch over a downed enemy.
        if (state != UNITSTATE::PUNCH && isGrounded && NearbyEnemyDown()) {
            if (HasTrigger(GroundPunchData))
                doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, INPUTACTION::PUNCH);
            return;
        }
    }

    // Minus one makes the next increment land on step 0. After two punches attackNum is 1; a kick
    // inside the combo window would otherwise begin at the third kick.
    if (resetComboChainOnChangeCombo && lastAttackInput != action) attackNum = -1;

    switch (action) {
        case INPUTACTION::POWERSKILL:
            // The power attack runs in the PUNCH state, so a punch pressed while it plays is
            // queued by PunchInput and started by Ready.
            if (state != UNITSTATE::PUNCH && state != UNITSTATE::KICK && isGrounded && isFullPower) {
                if (HasTrigger(PowerData)) doAttack(PowerData, UNITSTATE::PUNCH, INPUTACTION::POWERSKILL);
                // The bar is paid even when the record has nothing to play.
                CheckPower(true);
            }
            return;
        case INPUTACTION::PUNCH:
            PunchInput();
            return;
        case INPUTACTION::KICK:
            KickInput();
            return;
        default:
            return;  // JUMP belongs to movement; DEFEND is a held state read every frame
    }
}

// A press during a punch queues the next step instead of starting it, and Ready plays it once the
// current one has run its time. During a kick on the ground a punch press does nothing.
void PlayerCombat::PunchInput() {
    const UNITSTATE state = State();
    const int chain = static_cast<int>(PunchCombo.size());
    if (state == UNITSTATE::PUNCH || state == UNITSTATE::KICK) {
        // One step at most can wait, and none after the last: in a chain of three, a press during
        // step 2 is dropped.
        if (state == UNITSTATE::PUNCH && !continuePunchCombo && isGrounded && attackNum < chain - 1) {
            continuePunchCombo = true;
            continueKickCombo = false;
            return;
        }
        if (!isGrounded) JumpKick();
        return;
    }
    if (!isGrounded) {
        JumpKick();
        return;
    }
    ChooseComboStep(chain, continuePunchCombo);
    if (attackNum >= 0 && attackNum < chain && HasTrigger(PunchCombo[static_cast<size_t>(attackNum)]))
        doAttack(PunchCombo[static_cast<size_t>(attackNum)], UNITSTATE::PUNCH, INPUTACTION::PUNCH);
}

// Being in the air is tested first, then a downed enemy, then the queue. So a kick pressed during
// a punch can go straight to a ground kick, while with no downed enemy in front it is ignored.
void PlayerCombat::KickInput() {
    const UNITSTATE state = State();
    const int chain = static_cast<int>(KickCombo.size());
    if (!isGrounded) {
        JumpKick();
        return;
    }
    if (state != UNITSTATE::KICK && NearbyEnemyDown()) {
        if (HasTrigger(GroundKickData)) doAttack(GroundKickData, UNITSTATE::GROUNDKICK, INPUTACTION::KICK);
        return;
    }
    if (state == UNITSTATE::PUNCH || state == UNITSTATE::KICK) {
        if (state == UNITSTATE::KICK && !continueKickCombo && attackNum < chain - 1) {
            // Setting one flag clears the other, so Ready never finds both chains queued.
            continueKickCombo = true;
            continuePunchCombo = false;
        }
        return;
    }
    ChooseComboStep(chain, continueKickCombo);
    // Kick steps start even without a trigger: the record still strikes through its timed end.
    if (attackNum >= 0 && attackNum < chain && KickCombo[static_cast<size_t>(attackNum)])
        doAttack(KickCombo[static_cast<size_t>(attackNum)], UNITSTATE::KICK, INPUTACTION::KICK);
}

void PlayerCombat::ChooseComboStep(int chainLength, bool queued) {
    if (!lastAttack) {
        attackNum = 0;
        return;
    }
    // The window follows the last attack of any kind, and the index is shared by both chains.
    const float windowEnd = lastAttackTime + lastAttack->duration + lastAttack->comboResetTime;
    // The length bound sends the press after the last step back to 0. A flag still set at this
    // point also restarts the chain.
    if (bv::Time::time < windowEnd && !queued && attackNum < chainLength - 1)
        ++attackNum;
    else
        attackNum = 0;
}

// ---- attacks ----

void PlayerCombat::doAttack(const Attack& d, UNITSTATE state, INPUTACTION inputAction) {
    // Common start of the attacks. The record itself is shared, not copied, so the inflictor is
    // written into the same object that the hits hand to their targets.
    if (!d) return;
    if (UnitAnimator* a = animator.get(); a && !d->animTrigger.empty()) a->SetAnimatorTrigger(d->animTrigger);
    SetState(state);
    lastAttack = d;
    d->inflictor = gameObject();
    lastAttackTime = bv::Time::time;
    lastAttackInput = inputAction;
    // The facing is frozen here because currentDirection follows the stick during the attack;
    // CheckForHit places its box with this copy.
    lastAttackDirection = currentDirection;
    TurnToDir(currentDirection);
    // Stops the hero at the next physics step, so running speed does not carry into the attack.
    SetVelocity(Vector3::zero());
    // The jump kick ends with the landing instead.
    if (state != UNITSTATE::JUMPKICK) Invoke(GameMessage::Ready, d->duration);
}

// The state must already be JUMPKICK when the routine starts, since its loop runs only while that
// state holds.
void PlayerCombat::JumpKick() {
    if (!HasTrigger(JumpKickData)) return;
    doAttack(JumpKickData, UNITSTATE::JUMPKICK, INPUTACTION::KICK);
    StartRoutine(JumpKickRoutine(), "JumpKickRoutine");
}

bv::Routine PlayerCombat::JumpKickRoutine() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("JumpKickActive", true);
    // The loop strikes every frame. Without this list, a target inside the box for 0.3 seconds at
    // 60 frames per second would be hit about 18 times.
    std::vector<bv::Ref<bv::SceneObject>> struck;  // each target once per kick
    const auto strike = [&](const Attack& d, bv::Collider* c) {
        bv::SceneObject* target = c->gameObject();
        const auto same = [target](const bv::Ref<bv::SceneObject>& r) { return r.get() == target; };
        if (std::any_of(struck.begin(), struck.end(), same)) return;
        // Noted before the damage lookup, so a target that cannot take damage is not looked up
        // again each frame either.
        struck.emplace_back(target);
        if (auto* damagable = target->GetComponent<IDamagable<DamageObject>>()) {
            damagable->Hit(d);
            ShakeCamera(0.1f);
        }
    };
    // The first tenth of a second does not strike; a kick that ends sooner hits nothing.
    co_await bv::Seconds{0.1f};
    while (State() == UNITSTATE::JUMPKICK) {
        // The local copy keeps the record alive for the whole pass, even if a hit leads to
        // lastAttack being replaced.
        if (Attack d = lastAttack)
            // Placed with the facing of now: the hero may turn in the air.
            StrikeAttackBox(HitBoxCentre(*d, currentDirection), HitBoxHalfExtents(*d), HitLayerMask,
                            [&](bv::Collider* c) { strike(d, c); });
        co_await bv::NextFrame{};
    }
}

// Strikes once with the last attack, at the hero's position of this moment but with the facing
// from its start. The result is kept in targetHit, which Ready reads when combos depend on
// hitting.
void PlayerCombat::CheckForHit() {
    Attack d = lastAttack;
    if (!d) return;
    const int found = StrikeAttackBox(
        HitBoxCentre(*d, lastAttackDirection), HitBoxHalfExtents(*d), HitLayerMask, [&](bv::Collider* c) {
            auto* damagable = c->gameObject()->GetComponent<IDamagable<DamageObject>>();
            if (!damagable) return;
            CheckPower(false);  // one point per target
            damagable->Hit(d);
            targetHit = true;
        });
    // Only non-damageable colliders in the box leave the last result standing.
    if (found == 0) targetHit = false;
    // Outside the strike callback, so the weapon is told once per swing however many targets were
    // hit.
    if (lastAttackInput == INPUTACTION::WEAPONATTACK && targetHit)
        if (Weapon* w = currentWeapon.get()) w->onHitSomething();
}

// Runs when the duration given to Invoke has passed. It either chains straight into the queued
// step, which schedules the next Ready through doAttack, or returns the hero to IDLE.
void PlayerCombat::Ready() {
    // With comboContinueOnHit a miss throws away the queued step, and the zero time makes
    // ChooseComboStep begin the chain again.
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = false;
        continueKickCombo = false;
        lastAttackTime = 0.0f;  // the window closes
    }

    if (continuePunchCombo || continueKickCombo) {
        // The choice is saved and both flags are cleared before the step starts, so that a press
        // during the new step can be queued in turn.
        const bool punch = continuePunchCombo;
        std::vector<Attack>& chain = punch ? PunchCombo : KickCombo;
        continuePunchCombo = false;
        continueKickCombo = false;
        const int length = static_cast<int>(chain.size());
        // Step 0 leads to 1, and the last step wraps to 0. An empty chain also gives 0, which the
        // range test below turns into no step.
        attackNum = attackNum >= length - 1 ? 0 : attackNum + 1;
        Attack step = attackNum >= 0 && attackNum < length ? chain[static_cast<size_t>(attackNum)] : nullptr;
        if (HasTrigger(step)) {
            doAttack(step, punch ? UNITSTATE::PUNCH : UNITSTATE::KICK,
                     punch ? INPUTACTION::PUNCH : INPUTACTION::KICK);
            return;
        }
        // A step with nothing to play would leave the hero in the attack state with no timed end.
    }
    SetState(UNITSTATE::IDLE);
}

// True spends the whole bar, false adds one point. The flag is read back from the bar after either
// change so the two agree; without a mana system it keeps its value.
void PlayerCombat::CheckPower(bool active) {
    ManaSystem* mana = manaSystem.get();
    if (!mana) return;
    if (active)
        mana->SubstractMana(mana->MaxMp);
    else
        mana->AddMp(1);
    isFullPower = mana->isFullMana();
}

// Takes the first enemy in front of the hero as the nearest, so it depends on the order in which
// EnemiesNear returns them. The enemy must be lying on the ground; one still falling does not
// count.
bool PlayerCombat::NearbyEnemyDown() {
    bv::SceneObject* nearest = nullptr;
    for (bv::SceneObject* enemy : UnitRegistry::EnemiesNear(transform()->position(), GroundAttackDistance))
        if (isFacingTarget(enemy)) {
            nearest = enemy;
            break;
        }
    // A nearer standing enemy hides a downed one behind it.
    if (!nearest) return false;
    auto* unit = nearest->GetComponent<IUnit>();
    return unit && unit->CurrentState() == UNITSTATE::KNOCKDOWNGROUNDED;
}

// ---- helpers ----

void PlayerCombat::SetVelocity(const Vector3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    // Directions that do not turn a unit leave the rotation as it was.
    if (!TurnsUnit(dir)) return;
    transform()->SetRotation(bv::Quaternion::LookRotation(FacingLookDirection(dir)));
}

// Left faces larger x here: with the hero at x 2 and the target at x 5, only Left is facing it. At
// equal x neither direction counts as facing.
bool PlayerCombat::isFacingTarget(const bv::SceneObject* g) const {
    if (!g) return false;
    const float targetX = g->transform()->position().x;
    const float ownX = transform()->position().x;
    return (targetX > ownX && currentDirection == DIRECTION::Left) ||
           (targetX < ownX && currentDirection == DIRECTION::Right);
}

// Measured from the hero's position: a collHeight of 1 and a collDistance of 0.8 put the centre 1
// up and 0.8 along the axis of the given facing.
Vector3 PlayerCombat::HitBoxCentre(const DamageObject& d, DIRECTION dir) const {
    return transform()->position() + Vector3::up() * d.collHeight + HitBoxAxis(dir) * d.collDistance;
}

Vector3 PlayerCombat::HitBoxHalfExtents(const DamageObject& d) const {
    // Sizes are full widths and the box wants halves: a CollSize of 1.2 with a hitZRange of 2
    // gives 0.6, 0.6 and 1. The menu's range therefore widens the depth only, not the forward
    // reach.
    return {d.CollSize / 2.0f, d.CollSize / 2.0f, hitZRange / 2.0f};
}

bool PlayerCombat::InStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), State()) != states.end();
}

UNITSTATE PlayerCombat::State() const {
    UnitState* s = playerState.get();
    // Without a state component the hero always reads as IDLE and SetState does nothing, so the
    // jump kick loop ends at its first test.
    return s ? s->currentState : UNITSTATE::IDLE;
}

void PlayerCombat::SetState(UNITSTATE state) {
    if (UnitState* s = playerState.get()) s->currentState = state;
}

// The namespace has to be spelled out; the bare name would find this member and call itself
// forever.
void PlayerCombat::ShakeCamera(float intensity) const { Brawlvane::ShakeCamera(intensity); }

// A held weapon's record goes first; an empty hand, or a weapon without a record, falls back to
// the power attack, which may itself be null.
std::shared_ptr<DamageObject> PlayerCombat::EffectAttack() const {
    if (currentWeapon && currentWeapon->damageObject) return currentWeapon->damageObject;
    return PowerData;
}

void PlayerCombat::PlaySFXAbove(const std::string& name) const {
    GlobalAudioPlayer::PlaySFXAtPosition(name, transform()->position() + Vector3::up());
}

void PlayerCombat::Push(float force) {
    if (UnitAnimator* a = animator.get()) a->AddForce(force);
}

}  // namespace Brawlvane
