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
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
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
    if (std::isnan(v)) return 0;
    if (v >= static_cast<float>(std::numeric_limits<int>::max() / 2))
        return std::numeric_limits<int>::max() / 2;
    if (v <= static_cast<float>(std::numeric_limits<int>::min() / 2))
        return std::numeric_limits<int>::min() / 2;
    return static_cast<int>(v);
}

constexpr float kGameOverFade = 1.3f;

bv::Transform* FindBelow(bv::Transform* t, std::string_view name) {
    for (bv::Transform* child : t->children()) {
        if (child->gameObject()->name() == name) return child;
        if (bv::Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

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
        "currentDirection", currentDirection)("itemInRange", itemInRange)("manaSystem", manaSystem)(
        "continuePunchCombo", continuePunchCombo)("continueKickCombo", continueKickCombo)(
        "lastAttackTime", lastAttackTime)("targetHit", targetHit)("hitKnockDownCount", hitKnockDownCount)(
        "hitKnockDownResetTime", hitKnockDownResetTime)("LastHitTime", LastHitTime)("isDead", isDead)(
        "EnemyLayer", EnemyLayer)("DestroyableObjectLayer", DestroyableObjectLayer)(
        "EnvironmentLayer", EnvironmentLayer)("HitLayerMask", HitLayerMask)("isGrounded", isGrounded)(
        "fixedVelocity", fixedVelocity)("updateVelocity", updateVelocity)("inputManager", inputManager)(
        "lastAttackInput", lastAttackInput)("lastAttackDirection", lastAttackDirection)(
        "AttackStates", AttackStates)("HitableStates", HitableStates)("DefendStates", DefendStates);
}

// ---- start-up ----

void PlayerCombat::Awake() {
    const int punch = Truncate(GlobalPlayerData::punch);
    const int kick = Truncate(GlobalPlayerData::kick);
    for (size_t i = 0; i < PunchCombo.size(); ++i)
        if (PunchCombo[i]) PunchCombo[i]->damage = static_cast<int>(i) + punch + 1;
    for (size_t i = 0; i < KickCombo.size(); ++i)
        if (KickCombo[i]) KickCombo[i]->damage = static_cast<int>(i) + kick + 1;
    hitZRange = GlobalPlayerData::hitrange;
    if (PowerData) PowerData->damage = punch + 50;
    if (GroundPunchData) GroundPunchData->damage = punch + 4;
    if (GroundKickData) GroundKickData->damage = kick + 6;
    if (JumpKickData) JumpKickData->damage = kick + 5;
}

void PlayerCombat::OnEnable() {
    InputManager::onInputEvent.Add(this, [this](bv::Vector2 v) { MovementInputEvent(v); });
    InputManager::onCombatInputEvent.Add(this, [this](INPUTACTION a) { CombatInputEvent(a); });
}

void PlayerCombat::OnDisable() {
    InputManager::onInputEvent.Remove(this);
    InputManager::onCombatInputEvent.Remove(this);
}

void PlayerCombat::Start() {
    if (!animator) animator = GetComponentInChildren<UnitAnimator>();
    if (!playerState) playerState = GetComponent<UnitState>();
    if (!manaSystem) manaSystem = GetComponent<ManaSystem>();
    if (!rb) rb = GetComponent<bv::Rigidbody>();
    if (!inputManager) inputManager = bv::SceneObject::FindObjectOfType<InputManager>();
    // The hand bone sits inside the model template, out of reach of the hero's own references.
    if (!weaponBone)
        if (bv::Transform* bone = FindBelow(transform(), "WeaponBone")) weaponBone = bone->gameObject();

    if (ManaSystem* mana = manaSystem.get()) isFullPower = mana->isFullMana();

    EnemyLayer = bv::ProjectSettings::NameToLayer("Enemy");
    DestroyableObjectLayer = bv::ProjectSettings::NameToLayer("DestroyableObject");
    EnvironmentLayer = bv::ProjectSettings::NameToLayer("Environment");
    HitLayerMask = bv::LayerMask::GetMask("DestroyableObject", "Enemy");

    const std::string& objectName = gameObject()->name();
    if (!animator) bv::Log::Error("No player animator found inside " + objectName);
    if (!playerState) bv::Log::Error("No playerState component found on " + objectName);
    if (!rb) bv::Log::Error("No rigidbody component found on " + objectName);

    if (!invulnerableDuringJump &&
        std::find(HitableStates.begin(), HitableStates.end(), UNITSTATE::JUMPING) == HitableStates.end())
        HitableStates.push_back(UNITSTATE::JUMPING);
}

// ---- every frame ----

void PlayerCombat::Update() {
    if (UnitAnimator* a = animator.get()) isGrounded = a->GetAnimatorBool("isGrounded");
    // The guard is read from the input manager; a scene without one has nobody to hold it.
    if (!isDead && isGrounded && InStates(DefendStates) && inputManager)
        Defend(InputManager::isDefendKeyDown());
}

void PlayerCombat::FixedUpdate() {
    // Unlike movement, combat owns the body in every state.
    if (!updateVelocity) return;
    if (bv::Rigidbody* body = rb.get()) body->SetVelocity(fixedVelocity);
    updateVelocity = false;
}

void PlayerCombat::LateUpdate() {
    // Clips that move the model carry the hero along; the model itself goes back under the hero.
    UnitAnimator* a = animator.get();
    bv::Animator* engineAnimator = a ? a->animator.get() : nullptr;
    if (!engineAnimator || !engineAnimator->applyRootMotion) return;
    bv::Transform* model = a->transform();
    const Vector3 offset = model->localPosition();
    if (offset == Vector3::zero()) return;
    model->SetLocalPosition(Vector3::zero());
    transform()->SetPosition(transform()->position() +
                             offset * -static_cast<float>(DirectionValue(currentDirection)));
}

// ---- input ----

void PlayerCombat::MovementInputEvent(bv::Vector2 inputVector) {
    if (inputVector.x != 0.0f)
        currentDirection = static_cast<DIRECTION>(bv::Mathf::RoundToInt(bv::Mathf::Sign(-inputVector.x)));
}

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
        if (state != UNITSTATE::PUNCH && isGrounded && NearbyEnemyDown()) {
            if (HasTrigger(GroundPunchData))
                doAttack(GroundPunchData, UNITSTATE::GROUNDPUNCH, INPUTACTION::PUNCH);
            return;
        }
    }

    if (resetComboChainOnChangeCombo && lastAttackInput != action) attackNum = -1;

    switch (action) {
        case INPUTACTION::POWERSKILL:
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

void PlayerCombat::PunchInput() {
    const UNITSTATE state = State();
    const int chain = static_cast<int>(PunchCombo.size());
    if (state == UNITSTATE::PUNCH || state == UNITSTATE::KICK) {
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
    if (bv::Time::time < windowEnd && !queued && attackNum < chainLength - 1)
        ++attackNum;
    else
        attackNum = 0;
}

// ---- attacks ----

void PlayerCombat::doAttack(const Attack& d, UNITSTATE state, INPUTACTION inputAction) {
    if (!d) return;
    if (UnitAnimator* a = animator.get(); a && !d->animTrigger.empty()) a->SetAnimatorTrigger(d->animTrigger);
    SetState(state);
    lastAttack = d;
    d->inflictor = gameObject();
    lastAttackTime = bv::Time::time;
    lastAttackInput = inputAction;
    lastAttackDirection = currentDirection;
    TurnToDir(currentDirection);
    SetVelocity(Vector3::zero());
    // The jump kick ends with the landing instead.
    if (state != UNITSTATE::JUMPKICK) Invoke("Ready", d->duration);
}

void PlayerCombat::JumpKick() {
    if (!HasTrigger(JumpKickData)) return;
    doAttack(JumpKickData, UNITSTATE::JUMPKICK, INPUTACTION::KICK);
    StartRoutine(JumpKickRoutine(), "JumpKickRoutine");
}

bv::Routine PlayerCombat::JumpKickRoutine() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("JumpKickActive", true);
    std::vector<bv::Ref<bv::SceneObject>> struck;
    co_await bv::Seconds{0.1f};
    while (State() == UNITSTATE::JUMPKICK) {
        if (Attack d = lastAttack) {
            // Placed with the facing of now: the hero may turn in the air.
            for (bv::Collider* c :
                 bv::Physics::OverlapBox(HitBoxCentre(*d, currentDirection), HitBoxHalfExtents(*d),
                                         bv::Quaternion::identity(), HitLayerMask)) {
                bv::SceneObject* target = c->gameObject();
                const bool already =
                    std::any_of(struck.begin(), struck.end(),
                                [target](const bv::Ref<bv::SceneObject>& r) { return r.get() == target; });
                if (already) continue;
                struck.emplace_back(target);
                if (auto* damagable = target->GetComponent<IDamagable<DamageObject>>()) {
                    damagable->Hit(d);
                    ShakeCamera(0.1f);
                }
            }
        }
        co_await bv::NextFrame{};
    }
}

void PlayerCombat::CheckForHit() {
    Attack d = lastAttack;
    if (!d) return;
    const std::vector<bv::Collider*> hits =
        bv::Physics::OverlapBox(HitBoxCentre(*d, lastAttackDirection), HitBoxHalfExtents(*d),
                                bv::Quaternion::identity(), HitLayerMask);
    for (bv::Collider* c : hits) {
        if (auto* damagable = c->gameObject()->GetComponent<IDamagable<DamageObject>>()) {
            CheckPower(false);  // one point per target
            damagable->Hit(d);
            targetHit = true;
        }
    }
    // Only non-damageable colliders in the box leave the last result standing.
    if (hits.empty()) targetHit = false;
    if (lastAttackInput == INPUTACTION::WEAPONATTACK && targetHit)
        if (Weapon* w = currentWeapon.get()) w->onHitSomething();
}

void PlayerCombat::Ready() {
    if (comboContinueOnHit && !targetHit) {
        continuePunchCombo = false;
        continueKickCombo = false;
        lastAttackTime = 0.0f;  // the window closes
    }

    if (continuePunchCombo || continueKickCombo) {
        const bool punch = continuePunchCombo;
        std::vector<Attack>& chain = punch ? PunchCombo : KickCombo;
        continuePunchCombo = false;
        continueKickCombo = false;
        const int length = static_cast<int>(chain.size());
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

void PlayerCombat::CheckPower(bool active) {
    ManaSystem* mana = manaSystem.get();
    if (!mana) return;
    if (active)
        mana->SubstractMana(mana->MaxMp);
    else
        mana->AddMp(1);
    isFullPower = mana->isFullMana();
}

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

void PlayerCombat::interactWithItem() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("Pickup");
    SetState(UNITSTATE::PICKUPITEM);
    SetVelocity(Vector3::zero());
    Invoke("Ready", 0.3f);
    Invoke("pickupItem", 0.2f);
}

void PlayerCombat::ItemInRange(bv::SceneObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(bv::SceneObject* item) {
    if (item && itemInRange.get() == item) itemInRange.Reset();
}

void PlayerCombat::pickupItem() {
    if (bv::SceneObject* item = itemInRange.get()) item->SendMessage("OnPickup", gameObject());
}

void PlayerCombat::WeaponAttack() {
    Weapon* weapon = currentWeapon.get();
    SetState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(Vector3::zero());
    lastAttackInput = INPUTACTION::WEAPONATTACK;
    lastAttackTime = bv::Time::time;
    if (!weapon->damageObject) weapon->damageObject = std::make_shared<DamageObject>();
    lastAttack = weapon->damageObject;
    lastAttack->inflictor = gameObject();
    lastAttackDirection = currentDirection;
    if (UnitAnimator* a = animator.get(); a && !lastAttack->animTrigger.empty())
        a->SetAnimatorTrigger(lastAttack->animTrigger);
    if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
    Invoke("Ready", lastAttack->duration);
    WeaponWear();
}

void PlayerCombat::WeaponWear() {
    std::shared_ptr<Weapon> weapon = currentWeapon;
    if (!weapon) return;
    const float delay = weapon->damageObject ? weapon->damageObject->duration : 0.0f;
    if (weapon->WearsOnUse()) {
        weapon->useWeapon();
        if (weapon->durability == 0.0f) StartRoutine(BreakWeaponRoutine(weapon, delay), "BreakWeapon");
    } else if (weapon->WearsOnHit() && weapon->durability == 1.0f) {
        // The swing that starts with one point left is the last, hit or miss.
        StartRoutine(BreakWeaponRoutine(weapon, delay), "BreakWeapon");
    }
}

bv::Routine PlayerCombat::BreakWeaponRoutine(std::shared_ptr<Weapon> weapon, float delay) {
    co_await bv::Seconds{delay};
    // A weapon that wears on hit already sounded its break through the last blow.
    if (weapon->WearsOnUse()) GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    if (bv::SceneObject* hand = weapon->HandModel()) bv::Destroy(hand);
    weapon->BreakWeapon();
    if (currentWeapon == weapon) currentWeapon.reset();
}

void PlayerCombat::equipWeapon(const std::shared_ptr<Weapon>& weapon) {
    currentWeapon = weapon;
    if (!weapon) return;
    if (!weapon->damageObject) weapon->damageObject = std::make_shared<DamageObject>();
    weapon->damageObject->inflictor = gameObject();
    if (weapon->playerHandModel) {
        // Without a bone the model still travels with the hero.
        bv::SceneObject* bone = weaponBone.get();
        weapon->CreateHandModel(bone ? bone->transform() : transform());
    }
}

// ---- receiving ----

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

void PlayerCombat::Hit(const std::shared_ptr<DamageObject>& d) {
    if (!d) return;
    const float now = bv::Time::time;
    if (now < LastHitTime + hitThreshold || !InStates(HitableStates)) return;

    CancelInvoke();  // an interrupted attack never reaches its end
    ShakeCamera(0.1f);

    bv::SceneObject* inflictor = d->inflictor.get();
    if (State() == UNITSTATE::DEFEND && !d->DefenceOverride &&
        (isFacingTarget(inflictor) || blockAttacksFromBehind)) {
        Defend(*d);
        return;
    }

    UnitAnimator* a = animator.get();
    if (a) a->SetAnimatorBool("Defend", false);
    UpdateHitCounter();
    LastHitTime = now;
    if (a) a->ShowHitEffect();

    if (HealthSystem* health = GetComponent<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        if (health->CurrentHp == 0) return;  // the "Death" message takes it from here
    }

    if (hitKnockDownCount < knockdownHitCount && IsGrounded() && !d->knockDown) {
        if (a) a->SetAnimatorTrigger("Hit" + std::to_string(bv::Random::Range(1, 3)));
        SetVelocity(Vector3::zero());
        SetState(UNITSTATE::HIT);
        Push(isFacingTarget(inflictor) ? -0.5f : 0.5f);  // away from the attacker
        PlaySFXAbove(d->hitSFX);
        PlaySFXAbove(hitVoiceSFX);
        Invoke("Ready", hitRecoveryTime);
        return;
    }

    hitKnockDownCount = 0;
    // A blow without lift keeps the hero's own knock-down forces: with no upward speed the hero never
    // leaves the ground and the flight would never end.
    if (d->knockUp > 0.0f) {
        KnockbackForce = d->knockBack;
        KnockdownUpForce = d->knockUp;
    }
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
    const float length = (capsule ? capsule->bounds().extents.y : 0.0f) + 0.1f;
    return bv::Physics::Raycast(centre, Vector3::down(), length, bv::LayerMask::GetMask("Environment"));
}

bv::Routine PlayerCombat::KnockDownSequence(bv::Ref<bv::SceneObject> inflictor) {
    SetState(UNITSTATE::KNOCKDOWN);
    if (UnitAnimator* a = animator.get()) a->StopAllRoutines();  // pending pushes
    co_await bv::FixedStep{};

    bv::SceneObject* attacker = inflictor.get();
    const DIRECTION dir = attacker && attacker->transform()->position().x > transform()->position().x
                              ? DIRECTION::Left
                              : DIRECTION::Right;
    currentDirection = dir;
    TurnToDir(dir);
    if (PlayerMovement* movement = GetComponent<PlayerMovement>()) {
        movement->CancelJump();
        movement->SetDirection(dir);
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("KnockDown_Up");

    // Away from the attacker, until the body has left the ground.
    const float d = static_cast<float>(DirectionValue(dir));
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

bv::Routine PlayerCombat::ReStartLevel() {
    co_await bv::Seconds{2.0f};
    bv::Component* ui = FindUIManager();
    if (!ui) co_return;
    // The UI answers by name: its fader "Dim" (duration; the game-over screen loads nothing), the manager
    // "DisableAllScreens" and "ShowMenu".
    for (bv::Component* c : ui->GetComponentsInChildren<bv::Component>(true))
        if (c->typeName() == "UIFader") c->gameObject()->SendMessage("Dim", kGameOverFade);
    co_await bv::Seconds{kGameOverFade};
    if (bv::Component* still = FindUIManager()) {
        still->gameObject()->SendMessage("DisableAllScreens");
        still->gameObject()->SendMessage("ShowMenu", std::string("GameOver"));
    }
}

// ---- helpers ----

void PlayerCombat::SetVelocity(const Vector3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    if (!TurnsUnit(dir)) return;
    transform()->SetRotation(bv::Quaternion::LookRotation(FacingLookDirection(dir)));
}

bool PlayerCombat::isFacingTarget(const bv::SceneObject* g) const {
    if (!g) return false;
    const float targetX = g->transform()->position().x;
    const float ownX = transform()->position().x;
    return (targetX > ownX && currentDirection == DIRECTION::Left) ||
           (targetX < ownX && currentDirection == DIRECTION::Right);
}

Vector3 PlayerCombat::HitBoxCentre(const DamageObject& d, DIRECTION dir) const {
    return transform()->position() + Vector3::up() * d.collHeight + HitBoxAxis(dir) * d.collDistance;
}

Vector3 PlayerCombat::HitBoxHalfExtents(const DamageObject& d) const {
    return {d.CollSize / 2.0f, d.CollSize / 2.0f, hitZRange / 2.0f};
}

bool PlayerCombat::InStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), State()) != states.end();
}

UNITSTATE PlayerCombat::State() const {
    UnitState* s = playerState.get();
    return s ? s->currentState : UNITSTATE::IDLE;
}

void PlayerCombat::SetState(UNITSTATE state) {
    if (UnitState* s = playerState.get()) s->currentState = state;
}

void PlayerCombat::ShakeCamera(float intensity) const { Brawlvane::ShakeCamera(intensity); }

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
