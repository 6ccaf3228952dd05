// Two engaged enemies on one side of the hero: one that may flank walks around him, wide in depth, and
// strikes from his back; with the far side walled off, or without the flag, both stay in line.
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "world/AreaFence.h"

namespace {

using Brawlvane::EnemyAI;
using Brawlvane::UNITSTATE;

class FlankTest : public bvtest::EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        Ground(-20.0f, 20.0f);
        Player({0.0f, 0, 0});
    }
    EnemyAI* Fighter(float x, bool canFlank) {
        return Enemy({x, 0, 0}, [&](EnemyAI& ai) {
            ai.AttackList = {Attack("Punch")};
            ai.attackInterval = 0.6f;
            ai.sightDistance = 50.0f;
            ai.canFlank = canFlank;
        });
    }
};

TEST_F(FlankTest, TheSecondEnemyInLineWalksAroundAndStrikesFromTheHerosBack) {
    struct Case {
        const char* name;
        bool canFlank;
        bool wallBehind;
        bool flanks;
    };
    const Case cases[] = {{"may flank", true, false, true},
                          {"in line without the flag", false, false, false},
                          {"no room behind the hero", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.wallBehind) Block("AreaWall", "AreaWall", {-0.6f, 1.5f, 0}, {0.5f, 3, 8});
        EnemyAI* front = Fighter(1.8f, c.canFlank);
        EnemyAI* second = Fighter(3.6f, c.canFlank);
        if (c.wallBehind) {
            // The wall counts once the wave controller's fence knows it; here the fence stands alone.
            engine->BeginBatch();
            bv::SceneObject::Create("Fence")->AddComponent<Brawlvane::AreaFence>();
            engine->EndBatch();
        }
        bool struckFromBehind = false;
        for (int i = 0; i < 60 * 6 && !struckFromBehind; ++i) {
            Frames(1);
            struckFromBehind =
                second->transform()->position().x < -0.3f && second->enemyState == UNITSTATE::ATTACK;
        }
        EXPECT_EQ(struckFromBehind, c.flanks) << "second at x " << second->transform()->position().x;
        EXPECT_GT(front->transform()->position().x, 0.0f) << "the first stays in front";
        bv::Destroy(front->gameObject());
        bv::Destroy(second->gameObject());
        Frames(2);
        Brawlvane::EnemyManager::Reset();
    }
}

}  // namespace
