#pragma once
// How hard a level's enemies fight: scales on the health, blows, attack pace and walking speed the enemy
// templates give, extra block chance, and whether enemies may walk around the hero. Sits beside the wave
// controller, which applies it to every enemy of every wave when the level is built; the levels' table
// (tools/make_levels.py) sets it per level so the story grows harder.
#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace Brawlvane {

class EnemyAI;

class LevelTuning : public bv::Behaviour {
public:
    float hpScale = 1.0f;
    float damageScale = 1.0f;
    /// Below 1 the enemies attack more often.
    float attackIntervalScale = 1.0f;
    float walkSpeedScale = 1.0f;
    /// Percent points added to every enemy's block chance.
    float defendBonus = 0.0f;
    /// Enemies whose kind may walk around the hero do so here.
    bool flanking = true;
    /// Every enemy notices the hero from at least this far, so a wave comes for a hero who waits.
    float sightDistance = 0.0f;

    void Fields(bv::FieldVisitor& f) override {
        f("hpScale", hpScale)("damageScale", damageScale)("attackIntervalScale", attackIntervalScale)(
            "walkSpeedScale", walkSpeedScale)("defendBonus", defendBonus)("flanking", flanking)(
            "sightDistance", sightDistance);
    }

    void Apply(EnemyAI& enemy) const;
};

}  // namespace Brawlvane
