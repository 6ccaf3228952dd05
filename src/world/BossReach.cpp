/*
 * Starts one of the boss's ReachList attacks from a distance. Each Update works through a chain of
 * gates: the boss's condition, the clock in next_, its stance and the hero's offset. When all
 * pass, a random record goes to EnemyActions::StartAttack and the clock is set again.
 */
#include "world/BossReach.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "world/EnemyActions.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(BossReach);

void BossReach::Fields(bv::FieldVisitor& f) {
    f("ReachList", ReachList)("minDistance", minDistance)("maxDistance", maxDistance)("interval", interval)(
        "depthRange", depthRange);
}

void BossReach::Update() {
    auto* boss = GetComponent<EnemyActions>();
    if (!boss || boss->isDead || ReachList.empty() || !boss->targetSpotted || boss->behindWall) return;
    // A negative next_ means the clock has not started. If the boss first gets here at 12 s with
    // an interval of 5, the earliest move is at 17 s.
    if (next_ < 0.0f) next_ = bv::Time::time + interval;
    if (bv::Time::time < next_) return;
    // Only from a stance the AI would itself leave for an attack.
    if (boss->enemyState != UNITSTATE::IDLE && boss->enemyState != UNITSTATE::WALK) return;
    bv::SceneObject* hero = boss->target.get();
    if (!hero) return;
    const bv::Vector3 d = hero->transform()->position() - transform()->position();
    const float dx = std::abs(d.x);
    // Failing here leaves next_ in the past, so an overdue move starts on the first frame the hero
    // is in range.
    if (dx < minDistance || dx > maxDistance || std::abs(d.z) > depthRange) return;
    const int pick = bv::Random::Range(0, static_cast<int>(ReachList.size()));
    const std::shared_ptr<DamageObject>& move = ReachList[static_cast<size_t>(pick)];
    if (!move) return;
    bv::Log::Debug("{} reaches out: {}", boss->enemyName, move->animTrigger);
    boss->StartAttack(move);
    next_ = bv::Time::time + interval;
}

}  // namespace Brawlvane
