/*
 * Applies a level's difficulty to one enemy by overwriting its values in place. The scales
 * multiply whatever the enemy holds at that moment, so a second Apply on the same enemy would
 * compound them.
 */
#include "world/LevelTuning.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/HealthSystem.h"
#include "world/EnemyAI.h"

namespace Brawlvane {

BV_REGISTER_COMPONENT(LevelTuning);

namespace {

int Scaled(int value, float scale) {
    // A positive value stays at least 1: 1 scaled by 0.3 rounds to 0 and is lifted to 1, while 0
    // stays 0.
    return std::max(value > 0 ? 1 : 0, static_cast<int>(std::lround(value * scale)));
}

}  // namespace

void LevelTuning::Apply(EnemyAI& e) const {
    if (auto* health = e.GetComponent<HealthSystem>()) {
        health->MaxHp = Scaled(health->MaxHp, hpScale);
        health->CurrentHp = health->MaxHp;
    }
    // The records may be shared with other enemies of the template: each gets its own scaled copy.
    for (auto& attack : e.AttackList) {
        if (!attack) continue;
        auto own = std::make_shared<DamageObject>(*attack);
        own->damage = Scaled(own->damage, damageScale);
        attack = own;
    }
    e.attackInterval *= attackIntervalScale;
    e.walkSpeed *= walkSpeedScale;
    e.walkBackwardSpeed *= walkSpeedScale;
    e.defendChance = std::clamp(e.defendChance + defendBonus, 0.0f, 100.0f);
    if (!flanking) e.canFlank = false;
    e.sightDistance = std::max(e.sightDistance, sightDistance);
}

}  // namespace Brawlvane
