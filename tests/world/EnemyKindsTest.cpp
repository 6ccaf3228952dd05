// The kinds that ask something particular of the player: the shield bearer's shield stops blows from the
// front until a kick knocks it aside and never covers his back; the charger's run strikes whoever stands
// in its line, not one who stepped aside in depth or is above it in a jump.
#include <gtest/gtest.h>

#include <string>

#include "EnemyWorld.h"
#include "engine/scene/Template.h"
#include "world/ChargeDash.h"
#include "world/ShieldGuard.h"

namespace {

using Brawlvane::EnemyAI;
using bv::Vector3;

// The fixture spawns shipped enemy types from their templates and stops their own decisions, so
// the tests deliver the blows or start the attack themselves. The tests read the values they need
// from the spawned enemy, such as its health or the number of blocks, so they hold when a template
// is retuned.
class EnemyKindsTest : public bvtest::EnemyWorld {
protected:
    // A missing template is reported here and gives null, which the tests catch with an ASSERT
    // before using the enemy. Both settings are made before the first frame runs.
    EnemyAI* Spawn(const std::string& type, const Vector3& pos) {
        bv::Template t = bv::Resources::LoadTemplate(type);
        EXPECT_TRUE(t) << type;
        if (!t) return nullptr;
        auto* ai = bv::Instantiate(t, pos, bv::Quaternion::identity())->GetComponent<EnemyAI>();
        ai->ActiveAIStates.clear();  // stands and acts only when told
        ai->randomizeValues = false;
        return ai;
    }
    int Hp(EnemyAI* e) { return e->GetComponent<Brawlvane::HealthSystem>()->CurrentHp; }
};

TEST_F(EnemyKindsTest, TheShieldStopsBlowsFromTheFrontUntilAKickKnocksItAside) {
    struct Case {
        const char* name;
        float heroX;  // the bearer stands at 0 facing +X (the hero's side in front)
        bool kick;
        bool lands;
        bool shieldDown;
    };
    const Case cases[] = {{"punch from the front", 1.0f, false, false, false},
                          {"kick from the front", 1.0f, true, true, true},
                          {"punch from behind", -1.0f, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground();
        Player({c.heroX, 0, 0});
        EnemyAI* bearer = Spawn("EnemyShieldBearer", {0, 0, 0});
        ASSERT_TRUE(bearer);
        Frames(2);
        // The facing is fixed by hand, both the turn and the stored direction, so that the sign of
        // heroX alone decides between front and back.
        bearer->TurnToDir(Brawlvane::DIRECTION::Left);
        bearer->currentDirection = Brawlvane::DIRECTION::Left;
        auto* shield = bearer->GetComponent<Brawlvane::ShieldGuard>();
        ASSERT_TRUE(shield && shield->shield);
        const int hp = Hp(bearer);
        auto blow = Blow(3);
        blow->breaksShield = c.kick;
        bearer->Hit(blow);
        // Only the fact of a loss is compared, not its size, because the starting health comes
        // from the template.
        EXPECT_EQ(Hp(bearer) < hp, c.lands);
        EXPECT_EQ(!shield->raised(), c.shieldDown);
        EXPECT_EQ(shield->shield->activeSelf(), !c.shieldDown) << "the shield's model shows its state";
        if (c.shieldDown) {
            // While it is down, punches from the front land too; then it comes back up.
            Seconds(0.6f);
            // Ends the stagger from the kick, so that the following punch meets a bearer who is
            // ready again and only the lowered shield explains the damage.
            bearer->Ready();
            const int before = Hp(bearer);
            bearer->Hit(Blow(2));
            EXPECT_LT(Hp(bearer), before);
            // Together with the 0.6 s above, the wait since the kick is longer than downTime, so
            // the shield must be back up.
            Seconds(shield->downTime);
            EXPECT_TRUE(shield->raised());
            EXPECT_TRUE(shield->shield->activeSelf());
        }
        // The old engine is destroyed before the new one is built, so that two never exist at
        // once. EnemyManager keeps its list in static data, which a new engine does not clear,
        // hence the separate reset.
        engine.reset();
        engine = std::make_unique<bv::Engine>();
        Brawlvane::EnemyManager::Reset();
    }
}

TEST_F(EnemyKindsTest, PunchesOnlyAtTheShieldBringABashThatLeavesTheBearerOpen) {
    Ground();
    Player({1.0f, 0, 0});
    EnemyAI* bearer = Spawn("EnemyShieldBearer", {0, 0, 0});
    ASSERT_TRUE(bearer);
    Frames(2);
    bearer->TurnToDir(Brawlvane::DIRECTION::Left);
    bearer->currentDirection = Brawlvane::DIRECTION::Left;
    const int hp = Hp(bearer);
    // The number of blocked punches that brings the bash is read from the component, and the loop
    // delivers exactly that many, with a quarter of a second after each.
    const int blocks = bearer->GetComponent<Brawlvane::ShieldGuard>()->counterAfter;
    for (int i = 0; i < blocks; ++i) {
        bearer->Hit(Blow(2));
        Seconds(0.25f);
    }
    EXPECT_EQ(Hp(bearer), hp) << "each met the shield";
    EXPECT_EQ(bearer->enemyState, Brawlvane::UNITSTATE::ATTACK) << "it answers with a bash";
    // The same punch from the same side was stopped before, so the damage now comes from the
    // bearer being in its attack.
    bearer->Hit(Blow(2));
    EXPECT_LT(Hp(bearer), hp) << "mid-bash the shield covers nothing";
}

TEST_F(EnemyKindsTest, AChargeStrikesOnlyWhoStandsInItsLine) {
    struct Case {
        const char* name;
        Vector3 hero;
        bool struck;
    };
    // The three heroes share the same x, so only the offset of 0.8 in depth or 1.3 in height
    // separates a miss from a hit.
    const Case cases[] = {{"in line", {3.0f, 0, 0}, true},
                          {"stepped aside in depth", {3.0f, 0, 0.8f}, false},
                          {"above it in a jump", {3.0f, 1.3f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground();
        Player(c.hero);
        EnemyAI* charger = Spawn("EnemyCharger", {0, 0, 0});
        ASSERT_TRUE(charger);
        Frames(2);
        // The attack is started directly, because the decision loop is switched off. The run
        // itself must then come from the attack's clip.
        charger->StartAttack(charger->AttackList.at(0));
        bool ran = false;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            // The run begins and ends within these 100 frames, about 1.7 s, so it is sampled on
            // each frame and remembered. If the component is absent, ran stays false and the check
            // below fails.
            if (auto* dash = charger->animator->GetComponent<Brawlvane::ChargeDash>())
                ran = ran || dash->running();
        }
        EXPECT_TRUE(ran) << "the clip sent it running";
        // This is checked for the misses as well, so that a charger that never moved cannot pass
        // as one that missed.
        EXPECT_GT(charger->transform()->position().x, 1.5f) << "it ran toward the hero";
        EXPECT_EQ(!player->blows.empty(), c.struck);
        engine.reset();
        engine = std::make_unique<bv::Engine>();
        Brawlvane::EnemyManager::Reset();
    }
}

}  // namespace
