// The area walls hold enemies on the hero's side: a blow cannot carry one through a closed wall, one moved
// out is brought back, and a reinforcement walks in through the wall before it may strike.
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyWorld.h"
#include "engine/physics/Rigidbody.h"
#include "world/AreaFence.h"
#include "world/EnemyWaveSystem.h"

namespace {

using Brawlvane::EnemyAI;
using Brawlvane::EnemyWave;
using Brawlvane::EnemyWaveSystem;
using bv::SceneObject;

constexpr float kWallX = -5.0f;
constexpr float kWallFace = kWallX + 0.25f;  // the face the hero's side sees

class AreaFenceTest : public bvtest::EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        Ground(-40.0f, 20.0f);
        Player({-2.0f, 0, 0});
    }

    /// One wave behind a closed area wall at kWallX, with the given first line.
    void Arena(const std::vector<EnemyAI*>& firstLine) {
        bv::BoxCollider* wall = Block("AreaWall", "AreaWall", {kWallX, 1.5f, 0}, {0.5f, 3, 8});
        SceneObject* holder = SceneObject::Create("FirstLine");
        for (EnemyAI* e : firstLine) e->transform()->SetParent(holder->transform(), true);
        EnemyWave wave;
        wave.AreaCollider = wall;
        wave.EnemyListHolder = holder->transform();
        engine->BeginBatch();
        auto* waves = SceneObject::Create("EnemyWaveSystem")->AddComponent<EnemyWaveSystem>();
        waves->EnemyWaves = {wave};
        engine->EndBatch();
        Frames(2);
    }
    static float X(EnemyAI* e) { return e->transform()->position().x; }
};

TEST_F(AreaFenceTest, AnEnemyKnockedAgainstAClosedWallStaysInside) {
    EnemyAI* enemy = Enemy({-4.0f, 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); });
    Arena({enemy});
    ASSERT_TRUE(enemy->gameObject()->activeInHierarchy());
    ASSERT_TRUE(enemy->insideArea);

    auto blow = Blow();
    blow->knockDown = true;
    blow->knockBack = 12.0f;
    blow->knockUp = 3.0f;
    enemy->Hit(blow);
    float furthest = X(enemy);
    bool downed = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        furthest = std::min(furthest, X(enemy));
        downed = downed || enemy->enemyState == Brawlvane::UNITSTATE::KNOCKDOWNGROUNDED;
    }
    EXPECT_GE(furthest, kWallFace - 0.15f) << "at most one step's push past the face";
    EXPECT_GE(X(enemy), kWallFace) << "it lies on the hero's side";
    EXPECT_TRUE(downed) << "the blow knocked it down";
}

TEST_F(AreaFenceTest, AReinforcementWalksInBeforeItStrikesAndIsHeldInOnceThere) {
    EnemyAI* enemy = Enemy({-7.0f, 0, 0}, [](EnemyAI& ai) {
        ai.AttackList = {Attack("Punch")};
        ai.attackInterval = 0.2f;
        ai.sightDistance = 50.0f;
    });
    Arena({enemy});
    ASSERT_TRUE(enemy->behindWall);
    int framesBehind = 0;
    for (int i = 0; i < 240 && !enemy->insideArea; ++i) {
        EXPECT_NE(enemy->enemyState, Brawlvane::UNITSTATE::ATTACK) << "no swing from behind the wall";
        Frames(1);
        ++framesBehind;
    }
    ASSERT_TRUE(enemy->insideArea) << "it walked in through the wall";
    EXPECT_GT(framesBehind, 10);
    EXPECT_GT(X(enemy), kWallFace);

    // Carried out again (a stray push, a teleport): the next physics step puts it back.
    enemy->GetComponent<bv::Rigidbody>()->SetPosition({-9.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_GE(X(enemy), kWallFace);
}

}  // namespace
