// A level's tuning reaches every enemy of its waves when the level is built: health, blows, pace, blocks
// and flanking; an enemy outside the waves, sharing the same attack record, keeps the template's values.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "world/EnemyWaveSystem.h"
#include "world/LevelTuning.h"

namespace {

using Brawlvane::EnemyAI;

class LevelTuningTest : public bvtest::EnemyWorld {};

// One setup function and the same 20 health serve both enemies, so any difference at the end comes
// from belonging to the wave.
TEST_F(LevelTuningTest, TheWaveControllerAppliesTheLevelsValuesToItsEnemiesOnly) {
    Ground();
    Player({20, 0, 0});
    // Both attack lists hold this one record. The wave enemy must end with 8 and the other with 4,
    // which works only if tuning gives the wave enemy a record of its own.
    auto shared = Attack("Punch", 4);
    auto setup = [&](EnemyAI& ai) {
        ai.AttackList = {shared};
        ai.attackInterval = 1.0f;
        ai.defendChance = 10.0f;
        ai.canFlank = true;
    };
    EnemyAI* inWave = Enemy({0, 0, 0}, setup, 20);
    EnemyAI* outside = Enemy({5, 0, 0}, setup, 20);

    bv::SceneObject* holder = bv::SceneObject::Create("FirstLine");
    // Being a child of the holder is what makes this enemy part of the wave; the other one gets no
    // parent.
    inWave->transform()->SetParent(holder->transform(), true);
    Brawlvane::EnemyWave wave;
    wave.EnemyListHolder = holder->transform();
    engine->BeginBatch();
    bv::SceneObject* o = bv::SceneObject::Create("EnemyWaveSystem");
    auto* tuning = o->AddComponent<Brawlvane::LevelTuning>();
    tuning->hpScale = 1.5f;
    tuning->damageScale = 2.0f;
    tuning->attackIntervalScale = 0.5f;
    // Added, while the scales multiply: the block chance becomes 10 + 15 = 25, the interval 1.0 *
    // 0.5 = 0.5 and the damage 4 * 2 = 8.
    tuning->defendBonus = 15.0f;
    tuning->flanking = false;
    o->AddComponent<Brawlvane::EnemyWaveSystem>()->EnemyWaves = {wave};
    engine->EndBatch();
    Frames(2);

    EXPECT_EQ(inWave->GetComponent<Brawlvane::HealthSystem>()->MaxHp, 30);
    // Current health has to rise along with the maximum, or the enemy would start with 20 of 30.
    EXPECT_EQ(inWave->GetComponent<Brawlvane::HealthSystem>()->CurrentHp, 30);
    EXPECT_EQ(inWave->AttackList.at(0)->damage, 8);
    EXPECT_FLOAT_EQ(inWave->attackInterval, 0.5f);
    EXPECT_FLOAT_EQ(inWave->defendChance, 25.0f);
    EXPECT_FALSE(inWave->canFlank);

    EXPECT_EQ(outside->GetComponent<Brawlvane::HealthSystem>()->MaxHp, 20);
    EXPECT_EQ(outside->AttackList.at(0)->damage, 4) << "the shared record is not scaled in place";
    EXPECT_TRUE(outside->canFlank);
}

}  // namespace
