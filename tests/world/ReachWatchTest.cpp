// An enemy that ends where the hero cannot reach it is brought back beside the hero within a few
// seconds; one that keeps getting stuck is counted as beaten, so the wave still clears.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EnemyWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/EnemyWaveSystem.h"
#include "world/ReachWatch.h"

namespace {

using Brawlvane::EnemyAI;
using Brawlvane::EnemyWave;
using Brawlvane::EnemyWaveSystem;
using Brawlvane::UNITSTATE;
using bv::SceneObject;

class ReachWatchTest : public bvtest::EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        Ground(-20.0f, 20.0f);
        Player({0.0f, 0, 0});
    }

    /// One wave with this enemy as its whole first line.
    EnemyWaveSystem* Wave(EnemyAI* enemy) {
        SceneObject* holder = SceneObject::Create("FirstLine");
        enemy->transform()->SetParent(holder->transform(), true);
        EnemyWave wave;
        wave.EnemyListHolder = holder->transform();
        engine->BeginBatch();
        auto* waves = SceneObject::Create("EnemyWaveSystem")->AddComponent<EnemyWaveSystem>();
        waves->EnemyWaves = {wave};
        engine->EndBatch();
        Frames(2);
        return waves;
    }
    static bv::Vector3 At(EnemyAI* e) { return e->transform()->position(); }
    static bool BesideHero(EnemyAI* e) {
        const bv::Vector3 p = At(e);
        return std::abs(p.x) < 1.6f && std::abs(p.z) < 0.2f && std::abs(p.y) < 0.3f;
    }
};

struct OutOfReach {
    const char* name;
    bv::Vector3 start;
    /// Puts the enemy where the hero cannot reach it, after the fight has begun.
    std::function<void(EnemyAI&)> strand;
};

void PrintTo(const OutOfReach& c, std::ostream* os) { *os << c.name; }

class ReachWatchCases : public ReachWatchTest, public ::testing::WithParamInterface<OutOfReach> {};

TEST_P(ReachWatchCases, AStrandedEnemyIsBackBesideTheHeroWithinAFewSecondsAndSwings) {
    EnemyAI* enemy = Enemy(GetParam().start, [](EnemyAI& ai) {
        ai.AttackList = {Attack("Punch")};
        ai.attackInterval = 0.5f;
        ai.sightDistance = 50.0f;
    });
    Wave(enemy);
    Seconds(0.5f);
    GetParam().strand(*enemy);

    bool back = false;
    for (int i = 0; i < 60 * 6 && !back; ++i) {
        Frames(1);
        back = BesideHero(enemy);
    }
    ASSERT_TRUE(back) << "still at " << At(enemy).x << ", " << At(enemy).y << ", " << At(enemy).z;
    bool swung = false;
    for (int i = 0; i < 60 * 6 && !swung; ++i) {
        Frames(1);
        swung = enemy->enemyState == UNITSTATE::ATTACK;
    }
    EXPECT_TRUE(swung) << "back in the fight, it attacks within a few seconds";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ReachWatchCases,
    ::testing::Values(
        // Fell through the floor: nothing under it, it falls for ever.
        OutOfReach{"UnderTheFloor",
                   {3.0f, 0, 0},
                   [](EnemyAI& ai) {
                       ai.GetComponent<bv::Rigidbody>()->SetPosition({3.0f, -6.0f, 0});
                   }},
        // In attack range but off the hero's line, with a cliff seen on its last step: an engaged enemy
        // then neither walks nor swings, and the hero's blows pass in front of it.
        OutOfReach{"WedgedOffTheLine",
                   {1.2f, 0, 0},
                   [](EnemyAI& ai) {
                       ai.GetComponent<bv::Rigidbody>()->SetPosition({1.2f, 0.0f, 0.9f});
                       ai.hitZRange = 2.0f;
                       ai.cliffSpotted = true;  // stale: only a walk looks again, and it never walks
                   }},
        // Holding a block whose clip never ends it: it would stand guarding for good.
        OutOfReach{"StuckInABlock", {1.2f, 0, 0}, [](EnemyAI& ai) {
                       ai.CancelInvoke();
                       ai.enemyState = UNITSTATE::DEFEND;
                   }}));

TEST_F(ReachWatchTest, AnEnemyThatStaysStuckIsCountedAsBeatenAndTheWaveClears) {
    // Never acts: each return leaves it as stuck as before.
    EnemyAI* enemy = Enemy({4.0f, 0, 0}, [](EnemyAI& ai) {
        ai.ActiveAIStates.clear();
        ai.targetSpotted = true;
    });
    EnemyWaveSystem* waves = Wave(enemy);
    auto* watch = waves->GetComponent<Brawlvane::ReachWatch>();
    ASSERT_NE(watch, nullptr);
    const float limit = watch->stallSeconds * static_cast<float>(watch->maxReturns + 1) + 2.0f;
    for (int i = 0; i < static_cast<int>(limit * 60.0f) && !enemy->isDead; ++i) Frames(1);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(enemy->reachReturns, watch->maxReturns);
    EXPECT_EQ(waves->currentWave, 1) << "the wave counted it";
}

}  // namespace
