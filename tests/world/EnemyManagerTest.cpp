// The enemy registry and the decision loop: who engages and who hangs back, promotion on a hit, destroyed and
// inactive entries, the hero's death, the distance classes, the walk each tactic asks for, and first sight.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyWorld.h"
#include "engine/core/Engine.h"

namespace {

using Brawlvane::EnemyAI;
using Brawlvane::EnemyManager;
using Brawlvane::ENEMYTACTIC;
using Brawlvane::RANGE;
using Brawlvane::UNITSTATE;
using bv::Vector3;

class EnemyManagerTest : public bvtest::EnemyWorld {
protected:
    /// n passive enemies in a row (they never act), registered after one frame.
    std::vector<EnemyAI*> Row(int n) {
        // An enemy's index in the returned vector is also its place in the registration order,
        // which the expected tactic lists rely on. At 2.0 apart, capsules of radius 0.3 do not
        // touch.
        std::vector<EnemyAI*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                Enemy({static_cast<float>(i) * 2.0f, 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); }));
        Frames(1);
        return out;
    }
    // The result has the order of the argument, not of the registry. It reads through the pointers
    // it is given, so callers leave a killed enemy out.
    static std::vector<ENEMYTACTIC> Tactics(const std::vector<EnemyAI*>& enemies) {
        std::vector<ENEMYTACTIC> out;
        for (EnemyAI* e : enemies) out.push_back(e->enemyTactic);
        return out;
    }
};

constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;

TEST_F(EnemyManagerTest, FirstAttackersEngageTheRestHangBackAndADeathPromotesTheNext) {
    Ground();
    Player({30, 0, 0});
    std::vector<EnemyAI*> e = Row(5);
    ASSERT_EQ(EnemyManager::enemyList.size(), 5u);
    EXPECT_EQ(EnemyManager::activeEnemies.size(), 5u) << "each start refreshes the active list";

    EnemyManager::SetEnemyTactics();  // no wave controller: three engage
    EXPECT_EQ(Tactics(e), (std::vector<ENEMYTACTIC>{E, E, E, M, M}));

    // Enemies have 20 hit points, so 100 kills. The death drops the entry and hands out the
    // tactics again inside this call, with no frame in between: e[3] moves up to third place and
    // engages, e[4] still waits.
    e[1]->GetComponent<Brawlvane::HealthSystem>()->SubstractHealth(100);
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EXPECT_EQ(Tactics({e[0], e[2], e[3], e[4]}), (std::vector<ENEMYTACTIC>{E, E, E, M}));

    // The wave controller's limit is read anew.
    auto* limit = bv::SceneObject::Create("Waves")->AddComponent<bvtest::AttackLimit>();
    limit->limit = 1;
    // A new limit shows only with the next hand-out. With 1, e[2] and e[3] lose the engagement
    // they held.
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(Tactics({e[0], e[2], e[3], e[4]}), (std::vector<ENEMYTACTIC>{E, M, M, M}));
}

TEST_F(EnemyManagerTest, AHitOnAHangingBackEnemyPromotesItAndDemotesTheFirstOtherActiveEnemy) {
    Ground();
    Player({30, 0, 0});
    bv::SceneObject::Create("Waves")->AddComponent<bvtest::AttackLimit>()->limit = 2;
    std::vector<EnemyAI*> e = Row(4);
    EnemyManager::SetEnemyTactics();
    ASSERT_EQ(Tactics(e), (std::vector<ENEMYTACTIC>{E, E, M, M}));

    // A blow takes 2 of 20 hit points, so nobody dies in this test and no death reshuffles the
    // tactics. e[3] goes from M to E, and e[0], the first in the registry, gives way for it.
    e[3]->Hit(Blow());
    EXPECT_EQ(Tactics(e), (std::vector<ENEMYTACTIC>{M, E, M, E}));
    // The first other entry is demoted again even though it no longer engages.
    e[2]->Hit(Blow());
    // Three engage now against a limit of 2: the limit bounds the hand-out in SetEnemyTactics, not
    // the promotions that come from hits.
    EXPECT_EQ(Tactics(e), (std::vector<ENEMYTACTIC>{M, E, E, E}));
    // An engaged enemy that is hit changes nobody.
    Frames(40);
    e[1]->Hit(Blow());
    EXPECT_EQ(Tactics(e), (std::vector<ENEMYTACTIC>{M, E, E, E}));
}

TEST_F(EnemyManagerTest, DestroyedAndInactiveEnemiesAreSkippedAndGoneOnesDropOutInTheNextScene) {
    Ground();
    Player({30, 0, 0});
    std::vector<EnemyAI*> e;
    for (int i = 0; i < 3; ++i)
        e.push_back(Enemy({static_cast<float>(i) * 2.0f, 0, 0}, [](EnemyAI& ai) {
            ai.ActiveAIStates.clear();
            ai.zSpreadMultiplier = 1.0f;
        }));
    Frames(1);
    EXPECT_FLOAT_EQ(e[2]->ZSpread, 2.0f) << "the registration index until the spread is computed";

    // The frame that follows lets the destruction take effect, so e[0] must not be read through
    // after it. e[1] still exists but is inactive.
    bv::Destroy(e[0]->gameObject());
    e[1]->gameObject()->SetActive(false);
    Frames(1);
    EnemyManager::getActiveEnemies();
    ASSERT_EQ(EnemyManager::activeEnemies.size(), 1u);
    EXPECT_EQ(EnemyManager::activeEnemies[0].get(), e[2]->gameObject());
    EXPECT_EQ(EnemyManager::enemyList.size(), 3u) << "entries stay until the hero dies";

    // Spread over all three registrations, one capsule diameter apart: index 2 of 3 sits one diameter out.
    Frames(6);
    // The middle index of three is 1, so the offset is (2 - 1) * 0.6 * 1.0 = 0.6. The destroyed
    // and the inactive entry still count here; alone in the list, e[2] would sit at 0.
    EXPECT_NEAR(e[2]->ZSpread, 0.6f, 1e-5f);

    // Both calls run while the registry still holds a destroyed and an inactive entry, and must
    // get past them to reach e[2].
    EnemyManager::SetEnemyTactics();
    EnemyManager::setAgressive(e[2]->gameObject());
    EXPECT_EQ(e[2]->enemyTactic, E);

    // The next scene's first enemy starts at index 0 again: what is gone no longer counts.
    engine->ReplaceActiveScene("Next");
    // The old ground, hero and enemies went with their scene, so the stage is built again and the
    // pointers in e are stale.
    Ground();
    Player({30, 0, 0});
    EnemyAI* first = Enemy({0, 0, 0}, [](EnemyAI& ai) { ai.ActiveAIStates.clear(); });
    Frames(1);
    // Had the three old entries still counted, this would be 3.
    EXPECT_FLOAT_EQ(first->ZSpread, 0.0f);
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u);
    EnemyManager::PlayerHasDied();
    EXPECT_TRUE(EnemyManager::enemyList.empty());
}

TEST_F(EnemyManagerTest, AHitRightAfterStartLeavesTheSpreadToCome) {
    Ground();
    Player({1, 0, 0});
    std::vector<EnemyAI*> e;
    for (int i = 0; i < 3; ++i)
        e.push_back(Enemy({0, 0, static_cast<float>(i)}, [](EnemyAI& ai) {
            ai.ActiveAIStates.clear();
            ai.zSpreadMultiplier = 1.0f;
        }));
    Frames(1);
    // The hit falls between registration, when ZSpread still holds the index 2, and the later
    // computation, which it must not cancel. The result is the usual (2 - 1) * 0.6 * 1.0.
    e[2]->Hit(Blow());
    Frames(8);
    EXPECT_NEAR(e[2]->ZSpread, 0.6f, 1e-5f) << "not left at the registration index";
}

TEST_F(EnemyManagerTest, SpreadBeyondTheAttackRangeIsCappedJustInsideIt) {
    Ground();
    Player({30, 0, 0});
    std::vector<EnemyAI*> e;
    for (int i = 0; i < 5; ++i)
        e.push_back(Enemy({static_cast<float>(i) * 2.0f, 0, 0}, [](EnemyAI& ai) {
            ai.ActiveAIStates.clear();
            ai.zSpreadMultiplier = 2.0f;
        }));
    Frames(8);
    // One step is 0.6 * 2.0 = 1.2 around the middle index 2, which gives -2.4, -1.2, 0, 1.2 and
    // 2.4. Only the last is above 1.4 and is pulled back to 1.3.
    EXPECT_NEAR(e[0]->ZSpread, -2.4f, 1e-5f) << "negative offsets stand";
    EXPECT_NEAR(e[2]->ZSpread, 0.0f, 1e-5f);
    EXPECT_NEAR(e[3]->ZSpread, 1.2f, 1e-5f);
    EXPECT_NEAR(e[4]->ZSpread, 1.3f, 1e-5f) << "2.4 is past the attack range of 1.4";
}

TEST_F(EnemyManagerTest, AfterTheHeroDiesNoEnemyAttacksAndEveryOneStaysIdle) {
    Ground();
    Player({1.0f, 0, 0});
    std::vector<EnemyAI*> e;
    // The two stand 0.6 apart, the sum of their radii, and about 1.04 from the hero, so both are
    // in attack reach.
    for (float z : {-0.3f, 0.3f})
        e.push_back(Enemy({0, 0, z}, [](EnemyAI& ai) {
            ai.AttackList = {Attack("Punch1")};
            ai.lastAttackTime = -10.0f;
            ai.targetSpotted = true;
        }));
    // An attack has to be under way before the hero dies, so that the loop below also proves it is
    // cut short.
    ASSERT_TRUE(FramesUntil([&] { return e[0]->enemyState == UNITSTATE::ATTACK; }, 10));

    EnemyManager::PlayerHasDied();
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    for (EnemyAI* ai : e) EXPECT_FALSE(ai->enableAI);
    // Three seconds, checked frame by frame so that even a one-frame attack would be caught.
    for (int frame = 0; frame < 180; ++frame) {
        engine->Frame();
        for (EnemyAI* ai : e) ASSERT_EQ(ai->enemyState, UNITSTATE::IDLE) << "frame " << frame;
    }

    // A stopped enemy still takes hits.
    auto* health = e[1]->GetComponent<Brawlvane::HealthSystem>();
    e[1]->Hit(Blow(3));
    EXPECT_EQ(health->CurrentHp, 17);
}

TEST_F(EnemyManagerTest, DistanceClasses) {
    Ground();
    Player({0, 0, 0});
    EnemyAI* ai = Enemy({0, 0, 0}, [](EnemyAI& a) { a.ActiveAIStates.clear(); });
    Frames(1);
    struct Row {
        float dx, dz, close;
        RANGE expected;
    };
    // Width and depth are judged apart: {1.4, 0.99} is 1.71 away in a straight line and still in
    // attack range, while {1.0, 1.0} is only 1.41 away and is not.
    const Row rows[] = {
        {1.0f, 0.5f, 2.0f, RANGE::ATTACKRANGE},   {1.4f, 0.99f, 2.0f, RANGE::ATTACKRANGE},
        {-1.0f, -0.5f, 2.0f, RANGE::ATTACKRANGE}, {1.0f, 1.0f, 2.0f, RANGE::CLOSERANGE},
        {2.5f, 0.0f, 2.0f, RANGE::CLOSERANGE},    {3.5f, 0.0f, 2.0f, RANGE::MIDRANGE},
        {4.4f, 0.0f, 2.0f, RANGE::MIDRANGE},      {3.2f, 3.5f, 2.0f, RANGE::FARRANGE},
        {6.0f, 0.0f, 2.0f, RANGE::FARRANGE},      {4.0f, 0.0f, 5.0f, RANGE::FARRANGE},  // close beyond mid
    };
    for (const Row& r : rows) {
        ai->closeRangeDistance = r.close;
        // The hero stays at the origin and the enemy moves, so the negated position makes dx and
        // dz the way from enemy to hero. No frame runs before the query, which therefore has to
        // use the live positions.
        ai->transform()->SetPosition({-r.dx, 0, -r.dz});
        EXPECT_EQ(ai->GetDistanceToTarget(), r.expected) << r.dx << ", " << r.dz;
        EXPECT_NEAR(ai->distance, std::sqrt(r.dx * r.dx + r.dz * r.dz), 1e-4f);
    }
    ai->target = nullptr;
    EXPECT_EQ(ai->GetDistanceToTarget(), RANGE::FARRANGE);
}

TEST_F(EnemyManagerTest, EachTacticShapesTheApproachAndEveryTacticAttacksInReach) {
    struct Row {
        ENEMYTACTIC tactic;
        float dx;
        int expectedWalk;  // sign of the x velocity: +1 toward the hero, -1 away
        bool attacks;
    };
    const Row rows[] = {
        {E, 3.0f, +1, false},
        {E, 1.2f, 0, true},
        {ENEMYTACTIC::KEEPCLOSEDISTANCE, 3.0f, +1, false},
        {ENEMYTACTIC::KEEPCLOSEDISTANCE, 1.6f, 0, false},  // within the margin of the kept 2.0
        {M, 5.0f, +1, false},
        {M, 2.5f, 0, false},
        {M, 1.8f, -1, false},
        {ENEMYTACTIC::KEEPFARDISTANCE, 6.0f, +1, false},
        {ENEMYTACTIC::KEEPFARDISTANCE, 4.0f, 0, false},
        {ENEMYTACTIC::KEEPFARDISTANCE, 3.0f, -1, false},
        {ENEMYTACTIC::STANDSTILL, 5.0f, 0, false},
        {ENEMYTACTIC::STANDSTILL, 1.0f, 0, true},
    };
    for (const Row& r : rows) {
        // Each row gets a fresh world, so no velocity, state or registration carries over. The
        // framework's own SetUp and TearDown close the pairs at both ends.
        TearDown();
        SetUp();
        Ground();
        Player({r.dx, 0, 0});
        EnemyAI* ai = Enemy({0, 0, 0}, [&](EnemyAI& a) {
            a.AttackList = {Attack("Punch1")};
            a.lastAttackTime = -10.0f;
            a.targetSpotted = true;
            a.enemyTactic = r.tactic;
        });
        // Few enough frames that the distance is still nearly the row's dx when the velocity is
        // read.
        Frames(2);
        const char* name = bv::EnumName(r.tactic);
        if (r.attacks) {
            EXPECT_EQ(ai->enemyState, UNITSTATE::ATTACK) << name << " at " << r.dx;
            continue;
        }
        EXPECT_NE(ai->enemyState, UNITSTATE::ATTACK) << name << " at " << r.dx;
        const float vx = ai->fixedVelocity.x;
        // Speeds up to 0.01 count as standing. The hero is on the +x side, so a positive velocity
        // leads toward him.
        const int sign = vx > 0.01f ? 1 : (vx < -0.01f ? -1 : 0);
        EXPECT_EQ(sign, r.expectedWalk) << name << " at " << r.dx << " (vx " << vx << ")";
    }
}

TEST_F(EnemyManagerTest, AnEnemyActsOnlyOnceItHasSeenTheHeroAndThenFollowsAtAnyDistance) {
    Ground();
    Player({8, 0, 0});
    EnemyAI* ai = Enemy({0, 0, 0}, [](EnemyAI& a) { a.sightDistance = 5.0f; });
    // Two seconds with the hero at 8, outside the sight of 5: the enemy neither spots him nor
    // moves.
    Frames(120);
    EXPECT_FALSE(ai->targetSpotted);
    EXPECT_NEAR(ai->transform()->position().x, 0.0f, 0.01f);

    player->transform()->SetPosition({4, 0, 0});
    Frames(3);
    EXPECT_TRUE(ai->targetSpotted);
    player->transform()->SetPosition({40, 0, 0});
    // Taken after the hero has jumped away, so only the pursuit itself counts toward the distance
    // covered.
    const float x0 = ai->transform()->position().x;
    Frames(60);
    EXPECT_GT(ai->transform()->position().x, x0 + 1.0f) << "it keeps following far beyond its sight";
    EXPECT_TRUE(ai->targetSpotted);
}

}  // namespace
