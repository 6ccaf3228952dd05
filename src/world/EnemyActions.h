#pragma once
// The body of an enemy: walking and turning, its attacks from the attack list, taking hits, blocking, the
// knockdown and ground-hit reactions, and the announcement of its removal. It decides nothing itself; the
// AI that derives from it does.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RunState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ProjectSettings.h"
#include "game/GameMessages.h"
#include "game/IUnitCombat.h"
#include "game/UnitModel.h"
#include "game/UnitRegistry.h"

namespace bv {
class Rigidbody;
class CapsuleCollider;
class TextAsset;
class Transform;
}  // namespace bv

namespace Brawlvane {

class UnitAnimator;

/// How far the target is, as the AI sees it; only ATTACKRANGE against the rest steers behaviour.
enum class RANGE : std::int32_t {
    ATTACKRANGE = 0,
    CLOSERANGE = 1,
    MIDRANGE = 2,
    FARRANGE = 3,
};

/// How an enemy approaches: engage, hang back at a kept distance, or stand.
enum class ENEMYTACTIC : std::int32_t {
    ENGAGE = 0,
    KEEPCLOSEDISTANCE = 1,
    KEEPMEDIUMDISTANCE = 2,
    KEEPFARDISTANCE = 3,
    STANDSTILL = 4,
};

class EnemyActions : public bv::Behaviour, public IDamagable<DamageObject>, public IUnit, public IUnitCombat {
public:
    using UnitEventHandler = bv::Event<bv::SceneObject*>;

    bv::Ref<bv::SceneObject> target;
    bv::Ref<UnitAnimator> animator;
    bv::Ref<bv::SceneObject> GFX;
    bv::Ref<bv::Rigidbody> rb;
    bv::Ref<bv::CapsuleCollider> capsule;
    bv::Ref<bv::SceneObject> holdedWeapon;
    bv::Ref<bv::SceneObject> posEfx;
    std::vector<std::shared_ptr<DamageObject>> AttackList;
    bool PickRandomAttack = false;
    float hitZRange = 2.0f;
    /// Percent (0..100) of blocked hits.
    float defendChance = 0.0f;
    float hitRecoveryTime = 0.4f;
    float standUpTime = 1.1f;
    bool canDefendDuringAttack = false;
    bool AttackPlayerAirborne = false;
    std::shared_ptr<DamageObject> lastAttack;
    int AttackCounter = 0;
    bool canHitEnemies = false;
    bool canHitDestroyableObjects = false;
    float lastAttackTime = 0.0f;
    bool pickARandomName = false;
    bv::TextAsset* enemyNamesList = nullptr;
    std::string enemyName;
    float attackRangeDistance = 1.4f;
    float closeRangeDistance = 2.0f;
    float midRangeDistance = 3.0f;
    float farRangeDistance = 4.5f;
    float RangeMarging = 1.0f;
    float walkSpeed = 1.95f;
    float walkBackwardSpeed = 1.2f;
    float sightDistance = 10.0f;
    float attackInterval = 1.2f;
    float rotationSpeed = 15.0f;  // radians per second
    float lookaheadDistance = 0.0f;
    bool ignoreCliffs = false;
    float KnockdownTimeout = 0.0f;
    float KnockdownUpForce = 5.0f;
    float KnockbackForce = 4.0f;
    bv::LayerMask HitLayerMask;
    bv::LayerMask CollisionLayer;
    bool randomizeValues = true;
    float zSpreadMultiplier = 0.0f;
    RANGE range = RANGE::ATTACKRANGE;
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    bool targetSpotted = false;
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    /// Set once the enemy stands on the hero's side of the closed area walls; from then on it is held there.
    bool insideArea = false;
    /// Not yet inside: it walks in and does not attack from the far side of a wall.
    bool behindWall = false;
    // The reach watch's window: where and since when the enemy has shown no part in the fight, the
    // lastAttackTime it saw then, and how often it was brought back.
    bv::Vector3 reachAnchor;
    float reachSince = 0.0f;
    float reachLastAttack = 0.0f;
    int reachReturns = 0;
    bv::Vector3 moveDirection;
    float distance = 0.0f;
    bv::Vector3 fixedVelocity;
    bool updateVelocity = false;
    std::vector<UNITSTATE> NoMovementStates = {UNITSTATE::DEATH,
                                               UNITSTATE::ATTACK,
                                               UNITSTATE::DEFEND,
                                               UNITSTATE::GROUNDHIT,
                                               UNITSTATE::HIT,
                                               UNITSTATE::IDLE,
                                               UNITSTATE::KNOCKDOWNGROUNDED,
                                               UNITSTATE::STANDUP};
    std::vector<UNITSTATE> HitableStates = {
        UNITSTATE::ATTACK,  UNITSTATE::DEFEND, UNITSTATE::HIT,
        UNITSTATE::IDLE,    UNITSTATE::KICK,   UNITSTATE::PUNCH,
        UNITSTATE::STANDUP, UNITSTATE::WALK,   UNITSTATE::KNOCKDOWNGROUNDED};
    float ZSpread = 0.0f;
    bv::Vector3 distanceToTarget;
    std::vector<UNITSTATE> defendableStates = {UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};

    /// Raised with the enemy's object when it is removed; shared by every enemy.
    static inline UnitEventHandler OnUnitDestroy;

    static void Messages(bv::MessageTable<EnemyActions>& m) { DeclareMessages(m); }
    template <typename T>
    static void DeclareMessages(bv::MessageTable<T>& m) {
        m.on(GameMessage::Ready, &T::Ready);
    }

    void Fields(bv::FieldVisitor& f) override;

    void OnStart();
    void OnFixedUpdate();
    void OnLateUpdate();
    /// Varies speeds, intervals and knockdown forces so a crowd does not move in lockstep.
    void SetRandomValues();

    /// Starts the next attack of the list; nothing while the player is in a jump (unless allowed) or
    /// when the list is empty.
    void ATTACK();
    /// Starts this attack now, whatever the list holds: faces the target, plays it, and is ready again
    /// after its duration.
    void StartAttack(const std::shared_ptr<DamageObject>& attack);
    /// Walks toward the target to proximityRange, backing off when closer than proximityRange - margin.
    void WalkTo(float proximityRange, float movementMargin);
    void Move(const bv::Vector3& vector, float speed);
    /// Turns toward the target's side at rotationSpeed; nothing without a target.
    void LookAtTarget(bv::Transform* _target);
    void TurnToDir(DIRECTION dir);
    /// The action is over: back to IDLE.
    void Ready() override;
    /// The hit frame of the current attack: strikes everything damageable in the attack box.
    void CheckForHit() override;
    // What the hero's side and the model's animation events read of this unit.
    UNITSTATE CurrentState() const override { return enemyState; }
    bool IsHero() const override { return false; }
    std::shared_ptr<DamageObject> EffectAttack() const override { return lastAttack; }
    bv::SceneObject* EffectStart() const override { return posEfx.get(); }
    void Hit(const std::shared_ptr<DamageObject>& d) override;
    bool IsGrounded();
    bv::Routine KnockDownSequence(bv::Ref<bv::SceneObject> inflictor);
    bv::Routine GroundHit();
    void ShowHitEffectAtPosition(const bv::Vector3& pos);
    /// Announces the removal through OnUnitDestroy; the object itself is removed by the death fade.
    void DestroyUnit();

    /// The centre and half-extents of the attack box of lastAttack as placed now.
    bv::Vector3 AttackBoxCentre() const;
    bv::Vector3 AttackBoxHalfExtents() const;

protected:
    void SetVelocity(const bv::Vector3& v);
    /// An unguardable blow winds up: the model glows until its hit frame (or the attack ends).
    void Warn(float seconds);
    void StopWarning();
    void ChangeKnock(const DamageObject& d);
    void Defend();
    bool WallSpotted();
    bool PitfallSpotted();
    std::string GetRandomName();
    bool InStates(const std::vector<UNITSTATE>& states) const;
    bv::Vector3 BodyVelocity() const;
    float CapsuleRadius() const;
    void SetAnimatorTrigger(const std::string& name);
    void SetAnimatorFloat(const std::string& name, float value);
    void SetAnimatorBool(const std::string& name, bool value);
};

inline const bv::RunStateReset kEnemyActionsRun{"EnemyActions", [] { EnemyActions::OnUnitDestroy.Clear(); }};

}  // namespace Brawlvane

template <>
struct bv::EnumNames<Brawlvane::RANGE> {
    using E = Brawlvane::RANGE;
    static constexpr std::pair<E, const char*> values[] = {
        {E::ATTACKRANGE, "ATTACKRANGE"},
        {E::CLOSERANGE, "CLOSERANGE"},
        {E::MIDRANGE, "MIDRANGE"},
        {E::FARRANGE, "FARRANGE"},
    };
};

template <>
struct bv::EnumNames<Brawlvane::ENEMYTACTIC> {
    using E = Brawlvane::ENEMYTACTIC;
    static constexpr std::pair<E, const char*> values[] = {
        {E::ENGAGE, "ENGAGE"},
        {E::KEEPCLOSEDISTANCE, "KEEPCLOSEDISTANCE"},
        {E::KEEPMEDIUMDISTANCE, "KEEPMEDIUMDISTANCE"},
        {E::KEEPFARDISTANCE, "KEEPFARDISTANCE"},
        {E::STANDSTILL, "STANDSTILL"},
    };
};
