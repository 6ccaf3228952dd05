/*
 * Decides what an enemy does each frame. Update measures the offset to the target and marks it as
 * spotted within sightDistance; after that, AI picks one action whenever the unit is in one of
 * ActiveAIStates. Walking and attacking come from EnemyActions. Enemies take account of each other
 * through EnemyManager's list: Start registers the unit, SetZSpread and FlankSide read the list,
 * and Death takes the unit out. Once isDead is set, Update does nothing more.
 */
#include "world/EnemyAI.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "game/GlobalAudioPlayer.h"
#include "game/HealthSystem.h"
#include "game/UnitAnimator.h"
#include "world/AreaFence.h"
#include "world/EnemyManager.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(EnemyAI);

using bv::Vector3;

void EnemyAI::Fields(bv::FieldVisitor& f) {
    EnemyActions::Fields(f);
    f("enableAI", enableAI)("spawnItem", spawnItem)("owerWriteTimeToUse", owerWriteTimeToUse)(
        "oranges", oranges)("orangeCount", orangeCount)("ActiveAIStates", ActiveAIStates)(
        "canFlank", canFlank)("flankDetour", flankDetour)("flanking", flanking);
}

void EnemyAI::Awake() {
    // Coins are made up front and kept hidden, so the drop on death costs nothing.
    oranges.clear();
    if (orangeCount == -1) {
        orangeCount = 0;
        return;
    }
    const auto* health = GetComponent<HealthSystem>();
    // One coin per 10 health, rounded down and at least one: 125 gives 12, while 5 or no health
    // component gives 1.
    orangeCount = (health ? health->MaxHp : 0) / 10;
    if (orangeCount <= 0) orangeCount = 1;

    bv::Template coin = bv::Resources::LoadTemplate("PickupCoins");
    // Without the template the oranges list stays empty although orangeCount keeps its value.
    if (!coin) return;
    for (int i = 0; i < orangeCount; ++i) {
        bv::SceneObject* o = bv::Instantiate(coin);
        o->SetActive(false);
        oranges.emplace_back(o);
    }
}

void EnemyAI::Start() {
    // ZSpread first holds the number Register returns; SetZSpread turns it into a depth offset.
    // The delay lets enemies that start together all register, because the formula needs the final
    // count.
    ZSpread = static_cast<float>(EnemyManager::Register(gameObject()));
    Invoke("SetZSpread", 0.1f);
    if (randomizeValues) SetRandomValues();
    OnStart();
}

// Centres the group on zero depth: with a multiplier of 1, a body diameter of 1 and three enemies
// numbered 0 to 2, the offsets are -1, 0 and 1. It overwrites its own input, so a second call
// would spread from the offset instead of the number.
void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList.size());
    const float i = ZSpread;
    const float diameter = 2.0f * CapsuleRadius();
    ZSpread = zSpreadMultiplier * diameter * (i - (n - 1.0f) * 0.5f);
    if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

void EnemyAI::Update() {
    // A dead enemy keeps its death state; nothing below may stand it up again.
    if (isDead) return;
    if (!target || !enableAI) {
        Ready();
        return;
    }
    // This also refreshes distanceToTarget, which the sight check below reads.
    range = GetDistanceToTarget();
    if (InStates(ActiveAIStates) && targetSpotted)
        AI();
    else if (distanceToTarget.magnitude() < sightDistance)
        targetSpotted = true;
}

void EnemyAI::FixedUpdate() { OnFixedUpdate(); }

void EnemyAI::LateUpdate() { OnLateUpdate(); }

RANGE EnemyAI::GetDistanceToTarget() {
    bv::SceneObject* t = target.get();
    if (!t) return RANGE::FARRANGE;
    distanceToTarget = t->transform()->position() - transform()->position();
    distance = distanceToTarget.magnitude();
    const float dx = std::abs(distanceToTarget.x);
    const float dz = std::abs(distanceToTarget.z);
    // Within reach along the street, depth decides: with hitZRange 2, a depth gap of 0.9 is attack
    // range and 1.0 is close range.
    if (dx <= attackRangeDistance) return dz < hitZRange / 2.0f ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (dx < midRangeDistance) return RANGE::CLOSERANGE;
    if (dx <= closeRangeDistance) return RANGE::FARRANGE;
    if (distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

// The first branch that applies wins, so getting through the wall comes before flanking, and
// flanking before the tactic's walk or an attack. When WalkAround returns false, the chain goes on
// to the range tests in the same frame.
void EnemyAI::AI() {
    bv::SceneObject* t = target.get();
    LookAtTarget(t ? t->transform() : nullptr);
    if (behindWall) {
        // Through the wall to the hero's side first: nobody fights from where the hero cannot reach.
        WalkTo(0.0f, 0.0f);
    } else if (const int side = FlankSide(); side != 0 && WalkAround(side)) {
        // Around to the hero's open side first.
    } else if (range != RANGE::ATTACKRANGE) {
        WalkForTactic(false);
    } else if (cliffSpotted) {
        WalkForTactic(true);
    } else if (bv::Time::time - lastAttackTime > attackInterval) {
        ATTACK();
    } else {
        Ready();
    }
}

// Picks the side for a walk around the hero. With the hero at x 0 and engaged enemies at 1 and 2,
// the one at 2 finds the other closer on its side and nobody at negative x, so it gets -1. The one
// at 1 gets 0 and keeps its line.
int EnemyAI::FlankSide() {
    if (!canFlank || enemyTactic != ENEMYTACTIC::ENGAGE) return flanking = false, 0;
    // A choice once made holds until WalkAround ends it or the tactic changes; judged afresh each
    // frame, it could flip while the enemy passes the hero.
    if (flanking) return flankSide;
    const bv::SceneObject* t = target.get();
    if (!t) return 0;
    const float hx = t->transform()->position().x;
    const float own = transform()->position().x - hx;
    const int mySide = own >= 0.0f ? 1 : -1;
    bool closerOnMySide = false;
    bool otherSideTaken = false;
    for (const auto& ref : EnemyManager::enemyList) {
        const bv::SceneObject* o = ref.get();
        if (!o || o == gameObject() || !o->activeInHierarchy()) continue;
        const auto* e = o->GetComponent<EnemyAI>();
        if (!e || e->isDead || e->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        const float dx = o->transform()->position().x - hx;
        // A flanking enemy counts for the side it is heading to, so a second one does not set out
        // for the same place.
        const int side = e->flanking ? e->flankSide : (dx >= 0.0f ? 1 : -1);
        if (side != mySide)
            otherSideTaken = true;
        else if (!e->flanking && std::abs(dx) < std::abs(own))
            closerOnMySide = true;
    }
    if (!closerOnMySide || otherSideTaken) return 0;
    // No room at the hero's back (a wall right behind him): stay in line.
    const float reach = attackRangeDistance * 0.8f;
    if (!fence_) fence_ = bv::SceneObject::FindObjectOfType<AreaFence>();
    if (const AreaFence* fence = fence_.get())
        if (!fence->SpanAround(hx).Contains(hx - static_cast<float>(mySide) * reach, CapsuleRadius()))
            return 0;
    // Set at once, so enemies that decide later in the same frame already see this side as taken.
    flanking = true;
    flankSide = -mySide;
    return flankSide;
}

bool EnemyAI::WalkAround(int side) {
    const bv::SceneObject* t = target.get();
    if (!t) return flanking = false;
    const Vector3 own = transform()->position();
    const Vector3 to = t->transform()->position();
    const float reach = attackRangeDistance * 0.8f;
    const float sideF = static_cast<float>(side);
    // Multiplying by the side makes the distance positive on the goal side for either direction.
    // With an attack range of 1, reach is 0.8 and the walk ends 0.4 past the hero.
    if ((own.x - to.x) * sideF >= reach * 0.5f) return flanking = false;  // there: the plain approach strikes

    enemyState = UNITSTATE::WALK;
    // Out wide in depth while passing the hero, toward the open middle of the street.
    const float wide = to.z > 0.0f ? to.z - flankDetour : to.z + flankDetour;
    // Depth walks five times faster than the street (Move), so its share is kept small.
    moveDirection = Vector3(to.x + sideF * reach - own.x, 0.0f, (wide - own.z) * 0.2f);
    // A blocked path gives up the flank; FlankSide may choose it again on a later frame.
    if (!IsGrounded() || WallSpotted() || PitfallSpotted()) {
        Move(Vector3::zero(), 0.0f);
        SetAnimatorFloat("MovementSpeed", 0.0f);
        return flanking = false;
    }
    Move(moveDirection.normalized(), walkSpeed);
    SetAnimatorFloat("MovementSpeed", BodyVelocity().sqrMagnitude());
    return true;
}

// The keep-distance tactics still walk when the target is in reach but a cliff blocks the attack.
// Close distance then drops its margin to 0.
void EnemyAI::WalkForTactic(bool attackRange) {
    switch (enemyTactic) {
        case ENEMYTACTIC::ENGAGE:
            // In reach with a cliff ahead: stay put rather than walk off the edge.
            if (!attackRange) WalkTo(attackRangeDistance, 0.0f);
            break;
        case ENEMYTACTIC::KEEPCLOSEDISTANCE:
            WalkTo(closeRangeDistance, attackRange ? 0.0f : RangeMarging);
            break;
        case ENEMYTACTIC::KEEPMEDIUMDISTANCE:
            WalkTo(midRangeDistance, RangeMarging);
            break;
        case ENEMYTACTIC::KEEPFARDISTANCE:
            WalkTo(farRangeDistance, RangeMarging);
            break;
        case ENEMYTACTIC::STANDSTILL:
            Ready();
            break;
    }
}

void EnemyAI::Death() {
    // Health at 0 repeats "Death" on every further hit; only the first one counts.
    if (isDead) return;
    // Old routines and pending calls are cleared before the death routines start further down;
    // clearing them later would stop GroundHit and Flicker too.
    StopAllRoutines();
    CancelInvoke();
    StopWarning();
    isDead = true;
    SetAnimatorBool("isDead", true);
    Move(Vector3::zero(), 0.0f);
    EnemyManager::RemoveEnemyFromList(gameObject());
    gameObject()->SetLayer(bv::ProjectSettings::NameToLayer("Default"));

    // This reads the state the unit died in, so enemyState may change to DEATH only afterwards. A
    // unit already lying on the ground plays its ground hit instead of the death animation.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
        StartRoutine(GroundHit(), "GroundHit");
    else
        SetAnimatorTrigger("Death");
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyDeath", transform()->position());
    if (UnitAnimator* ua = animator.get()) StartRoutine(ua->FlickerRoutine(2.0f), "Flicker");
    enemyState = UNITSTATE::DEATH;
    DestroyUnit();
}

}  // namespace Brawlvane
