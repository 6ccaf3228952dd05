#pragma once
// The hero's fighting: punch and kick combos, the jump kick, blows on downed enemies, the mana-paid power
// attack, swings with a held weapon and picking items up; and the receiving side: the guard, taking blows,
// the knockdown after repeated or heavy blows, death and the game-over sequence. Shares the hero's object
// with PlayerMovement; the body only gets its velocity inside a physics step.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ProjectSettings.h"
#include "game/GameMessages.h"
#include "game/IUnitCombat.h"
#include "game/UnitModel.h"

namespace bv {
class Rigidbody;
class SceneObject;
}  // namespace bv

namespace Brawlvane {

class InputManager;
class ManaSystem;
class UnitAnimator;
class UnitState;
struct Weapon;

class PlayerCombat : public bv::Behaviour, public IDamagable<DamageObject>, public IUnitCombat {
public:
    using Attack = std::shared_ptr<DamageObject>;

    /// Where a held weapon's model hangs.
    bv::Ref<bv::SceneObject> weaponBone;
    /// Where the power-skill effect starts.
    bv::Ref<bv::SceneObject> posEfx;
    bv::Ref<UnitAnimator> animator;
    bv::Ref<UnitState> playerState;
    bv::Ref<bv::Rigidbody> rb;
    /// Depth of every hit box; replaced on creation by the chosen hero's hit range.
    float hitZRange = 2.0f;
    /// The current combo step, shared by the punch and kick chains.
    int attackNum = -1;
    std::vector<Attack> PunchCombo;
    std::vector<Attack> KickCombo;
    Attack PowerData = std::make_shared<DamageObject>();
    Attack JumpKickData = std::make_shared<DamageObject>();
    Attack GroundPunchData = std::make_shared<DamageObject>();
    Attack GroundKickData = std::make_shared<DamageObject>();
    /// The record of the attack started last, of any kind.
    Attack lastAttack;
    /// The guard also blocks blows from behind.
    bool blockAttacksFromBehind = false;
    bool isFullPower = false;
    /// A queued combo step runs only when the step before it struck something.
    bool comboContinueOnHit = true;
    /// Switching between punch and kick (or to any other action) restarts the chain.
    bool resetComboChainOnChangeCombo = false;
    bool invulnerableDuringJump = false;
    /// The guard follows the input direction instead of the body's facing.
    bool canTurnWhileDefending = false;
    float hitRecoveryTime = 0.4f;
    /// Blows closer together than this are ignored.
    float hitThreshold = 0.2f;
    /// Push of a blocked blow.
    float hitKnockBackForce = 1.5f;
    float GroundAttackDistance = 1.5f;
    /// Blows, each close enough to the previous, that knock the hero down.
    int knockdownHitCount = 3;
    float KnockdownTimeout = 0.0f;
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    float KnockdownStandUpTime = 0.8f;
    std::string knockdownVoiceSFX;
    std::string hitVoiceSFX;
    std::string DeathVoiceSFX;
    std::string defenceHitSFX;
    // The guard wears: holding it drains it, each blocked blow costs a share plus some per damage point,
    // and at zero it breaks, leaving the hero staggered and open; it refills while lowered.
    float guardPoints = 100.0f;
    float guardHoldDrain = 7.0f;  // per second held
    float guardBlockCost = 14.0f;
    float guardDamageCost = 4.0f;  // per damage point of the blocked blow
    float guardRegen = 35.0f;      // per second, once lowered for guardRegenDelay
    float guardRegenDelay = 0.8f;
    float guardBreakStun = 1.6f;   // seconds open after a break
    float guardAfterBreak = 0.3f;  // share of guardPoints back after a break
    std::string guardBreakSFX = "GuardBreak";
    /// What is left of the guard now.
    float guard = 100.0f;
    float guardLoweredTime = 0.0f;
    /// Until when a broken guard keeps the hero staggered.
    float guardOpenUntil = 0.0f;
    /// The way the player last pushed; the next attack faces it.
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    /// The pickup in reach.
    bv::Ref<bv::SceneObject> itemInRange;
    std::shared_ptr<Weapon> currentWeapon;
    bv::Ref<ManaSystem> manaSystem;
    bool continuePunchCombo = false;
    bool continueKickCombo = false;
    float lastAttackTime = 0.0f;
    /// The last hit check touched something damageable.
    bool targetHit = false;
    int hitKnockDownCount = 0;
    /// Seconds within which blows count toward a knockdown.
    int hitKnockDownResetTime = 2;
    float LastHitTime = 0.0f;
    bool isDead = false;
    int EnemyLayer = -1;
    int DestroyableObjectLayer = -1;
    int EnvironmentLayer = -1;
    bv::LayerMask HitLayerMask;
    /// Copied every frame from the animator.
    bool isGrounded = false;
    bv::Vector3 fixedVelocity;
    bool updateVelocity = false;
    bv::Ref<InputManager> inputManager;
    INPUTACTION lastAttackInput = INPUTACTION::NONE;
    DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);
    /// States in which combat input is accepted.
    std::vector<UNITSTATE> AttackStates = {UNITSTATE::IDLE,  UNITSTATE::WALK, UNITSTATE::JUMPING,
                                           UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND};
    /// States in which blows land; JUMPING joins at the first frame unless jumping protects the hero.
    std::vector<UNITSTATE> HitableStates = {
        UNITSTATE::DEFEND, UNITSTATE::HIT,   UNITSTATE::IDLE, UNITSTATE::LAND,       UNITSTATE::PUNCH,
        UNITSTATE::KICK,   UNITSTATE::THROW, UNITSTATE::WALK, UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH};
    std::vector<UNITSTATE> DefendStates = {UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK};

    static void Messages(bv::MessageTable<PlayerCombat>& m) {
        m.on(GameMessage::Ready, &PlayerCombat::Ready)
            .on("pickupItem", &PlayerCombat::pickupItem)
            .on(GameMessage::Death, &PlayerCombat::Death)
            .on(GameMessage::Revive, &PlayerCombat::Revive)
            .on(GameMessage::ItemInRange, &PlayerCombat::ItemInRange)
            .on(GameMessage::ItemOutOfRange, &PlayerCombat::ItemOutOfRange);
    }
    void Fields(bv::FieldVisitor& f) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Input.
    void MovementInputEvent(bv::Vector2 inputVector);
    /// The attack dispatcher.
    void CombatInputEvent(INPUTACTION action);

    // Attacks.
    void doAttack(const Attack& d, UNITSTATE state, INPUTACTION inputAction);
    /// The hit moment of an attack animation: strikes everything damageable in the attack's box.
    void CheckForHit() override;
    /// End of an attack or of a hit reaction: runs a queued combo step or returns to IDLE.
    void Ready() override;
    /// Spends the whole bar (active) or earns one point.
    void CheckPower(bool active);
    bool NearbyEnemyDown();
    void ItemInRange(bv::SceneObject* item);
    void ItemOutOfRange(bv::SceneObject* item);
    void pickupItem();
    void equipWeapon(const std::shared_ptr<Weapon>& weapon) override;
    const std::shared_ptr<Weapon>& GetCurrentWeapon() const { return currentWeapon; }

    // What the model's animation events read of the hero.
    bool IsHero() const override { return true; }
    /// The held weapon's blow wins over the power attack.
    std::shared_ptr<DamageObject> EffectAttack() const override;
    bv::SceneObject* EffectStart() const override { return posEfx.get(); }
    bv::SceneObject* ThrowStart() const override { return weaponBone.get(); }

    // Receiving.
    /// The guard update; run every frame while alive, grounded and in DefendStates.
    void Defend(bool defend);
    /// A blow from an enemy, an enemy projectile or anything else that strikes the hero.
    void Hit(const std::shared_ptr<DamageObject>& d) override;
    /// The blocked-blow reaction.
    void Defend(const DamageObject& d);
    void UpdateHitCounter();
    /// Wears or refills the guard for this frame; a guard held down to zero breaks.
    void UpdateGuard(float dt);
    /// The guard gives way: stagger, open for guardBreakStun, part of the guard back.
    void BreakGuard(const bv::SceneObject* inflictor);
    /// Ray down from the capsule's centre against the Environment layer.
    bool IsGrounded();
    bv::Routine KnockDownSequence(bv::Ref<bv::SceneObject> inflictor);
    void Death();
    bv::Routine ReStartLevel();
    /// Up again after a death, with full health (the game-over screen's continue).
    void Revive();
    bv::Routine StandUpAgain();

    // Helpers other parts use.
    void SetVelocity(const bv::Vector3& velocity);
    /// Turns the hero at once; only Left and Right turn.
    void TurnToDir(DIRECTION dir);
    bool isFacingTarget(const bv::SceneObject* g) const;

    /// The hit box of d for the hero facing dir, as placed now.
    bv::Vector3 HitBoxCentre(const DamageObject& d, DIRECTION dir) const;
    bv::Vector3 HitBoxHalfExtents(const DamageObject& d) const;

private:
    bool InStates(const std::vector<UNITSTATE>& states) const;
    UNITSTATE State() const;
    void SetState(UNITSTATE state);
    void PunchInput();
    void KickInput();
    /// The window rule shared by both chains: the next step within the window, else the first.
    void ChooseComboStep(int chainLength, bool queued);
    void JumpKick();
    bv::Routine JumpKickRoutine();
    void interactWithItem();
    void WeaponAttack();
    void WeaponWear();
    bv::Routine BreakWeaponRoutine(std::shared_ptr<Weapon> weapon, float delay);
    /// The weapon whose break is under way: a swing it still makes before it goes breaks nothing again.
    std::weak_ptr<Weapon> breakingWeapon;
    void ShakeCamera(float intensity) const;
    void PlaySFXAbove(const std::string& name) const;
    void Push(float force);
    static bool HasTrigger(const Attack& d) { return d && !d->animTrigger.empty(); }
};

}  // namespace Brawlvane
