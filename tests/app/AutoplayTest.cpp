// The autoplay bot: its decisions on a small street (walk on, strike what is in reach, turn to an enemy
// behind, guard an attack), and the game executable played through Level1 from start to finish.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "EngineTest.h"
#include "app/Autoplay.h"
#include "app/GameProcess.h"
#include "combat/PlayerCombat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/UnitState.h"
#include "world/BreakableObject.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"
#include "world/EnemyWaveSystem.h"
#include "world/LootStats.h"

namespace {

using Brawlvane::AutoplayBot;
using Brawlvane::BotIntent;
using Brawlvane::EnemyAI;
using Brawlvane::UNITSTATE;

/// The shipped hero, input manager and camera rig on a plain street, with the bot playing.
class AutoplayBotTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
    }

    /// The street with the hero at x = 0 and passive enemies (they take blows but never act) at the given x.
    void Street(const std::vector<float>& enemyX, AutoplayBot::Settings settings = {},
                const bv::Json& extra = bv::Json::array()) {
        bv::Json objects = bv::Json::parse(R"([
          { "name": "Ground", "tag": "Environment", "layer": "Environment", "position": [-10, -0.5, 0],
            "scale": [60, 1, 8], "components": [ { "type": "BoxCollider" } ] },
          { "instance": "InputManager" },
          { "instance": "GameCamera", "overrides": { "CameraFollow": { "MinLeft": 10, "MaxRight": -30 } } },
          { "name": "PlayerSpawnPoint", "position": [0, 0.05, 0],
            "components": [ { "type": "PlayerSpawnPoint", "defaultPlayerPrefab": "Hero" } ] }
        ])");
        for (float x : enemyX)
            objects.push_back(
                {{"instance", "EnemyPuncher"},
                 {"position", {x, 0, 0}},
                 {"overrides",
                  {{"EnemyAI", {{"ActiveAIStates", bv::Json::array()}, {"randomizeValues", false}}}}}});
        for (const bv::Json& o : extra) objects.push_back(o);
        std::string error;
        ASSERT_TRUE(bv::SceneLoader::LoadObjects(objects, engine->activeScene(), "street.json", error))
            << error;
        settings.printEvents = false;
        bot = engine->AddSystem(std::make_unique<AutoplayBot>(settings));
        hero = bv::SceneObject::FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
    }
    std::vector<EnemyAI*> Enemies() const { return bv::SceneObject::FindObjectsOfType<EnemyAI>(); }
    static int Hp(EnemyAI* e) { return e->GetComponent<Brawlvane::HealthSystem>()->CurrentHp; }
    UNITSTATE HeroState() const { return hero->GetComponent<Brawlvane::UnitState>()->currentState; }
    float HeroX() const { return hero->transform()->position().x; }
    /// Runs frames until pred holds (true) or the limit passes (false).
    bool Until(const std::function<bool()>& pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            engine->Frame();
        }
        return pred();
    }

    AutoplayBot* bot = nullptr;
    bv::SceneObject* hero = nullptr;
};

TEST_F(AutoplayBotTest, WithNobodyAroundItWalksOnToTheRightOfTheScreen) {
    Street({});
    Frames(60);
    EXPECT_EQ(bot->intent(), BotIntent::WalkOn);
    EXPECT_TRUE(bv::TouchControls::GetKey(bv::KeyCode::RightArrow)) << "the on-screen stick's key";
    EXPECT_LT(HeroX(), -1.5f) << "screen right is world -X";
    EXPECT_FALSE(bot->finished());
}

TEST_F(AutoplayBotTest, StrikesAnEnemyInReachAndTurnsToOneBehind) {
    struct Case {
        const char* name;
        float enemyX;
    };
    for (const Case& c : {Case{"in front", -1.0f}, Case{"behind", 1.0f}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Street({c.enemyX});
        EnemyAI* enemy = Enemies().at(0);
        const int full = Hp(enemy);
        ASSERT_TRUE(Until([&] { return bot->intent() == BotIntent::Attack; }, 60));
        EXPECT_TRUE(Until([&] { return Hp(enemy) < full; }, 120))
            << "a blow lands through the animation's hit frame";
        const float facing = static_cast<float>(
            Brawlvane::DirectionValue(hero->GetComponent<Brawlvane::PlayerCombat>()->currentDirection));
        EXPECT_GT(facing * c.enemyX, 0.0f) << "the hero faces the enemy";
    }
}

TEST_F(AutoplayBotTest, RaisesTheGuardAgainstAnAttackStartingInReach) {
    AutoplayBot::Settings always;
    always.guardChance = 1.0f;
    // Just out of the hero's reach: the bot steps in, and the enemy swings first.
    Street({-1.75f}, always);
    EnemyAI* enemy = Enemies().at(0);
    ASSERT_TRUE(Until([&] { return bot->intent() == BotIntent::Approach; }, 10));
    enemy->ATTACK();
    ASSERT_EQ(enemy->enemyState, UNITSTATE::ATTACK);
    EXPECT_TRUE(Until([&] { return bot->intent() == BotIntent::Guard; }, 2));
    EXPECT_TRUE(Until([&] { return HeroState() == UNITSTATE::DEFEND; }, 4)) << "the guard key is held";
    EXPECT_TRUE(Brawlvane::InputManager::isDefendKeyDown());
    // Once the attack is over the guard comes down and the bot fights on.
    EXPECT_TRUE(Until([&] { return enemy->enemyState != UNITSTATE::ATTACK; }, 60));
    EXPECT_TRUE(Until([&] { return bot->intent() == BotIntent::Attack; }, 60));
}

// A human-paced bot sees an attack start a reaction time late (plus a little jitter from the seed, never
// less), so its guard goes up that much later; the same seed draws the same delay.
TEST_F(AutoplayBotTest, AHumanPacedBotRaisesTheGuardAReactionTimeLate) {
    struct Case {
        const char* name;
        float reaction;
        unsigned seed;
    };
    std::vector<int> latency;
    for (const Case& c : {Case{"expert", 0.0f, 1}, Case{"250 ms", 0.25f, 1}, Case{"250 ms again", 0.25f, 1},
                          Case{"250 ms, another seed", 0.25f, 2}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AutoplayBot::Settings settings;
        settings.guardChance = 1.0f;
        settings.reactionSeconds = c.reaction;
        settings.seed = c.seed;
        // A hero who cannot step in stays free to guard however late the bot sees the blow coming.
        Brawlvane::GlobalPlayerData::speed = 0.0f;
        Street({-1.75f}, settings);
        EnemyAI* enemy = Enemies().at(0);
        ASSERT_TRUE(Until([&] { return bot->intent() == BotIntent::Approach; }, 10));
        enemy->ATTACK();
        int frames = 0;
        while (bot->intent() != BotIntent::Guard && frames < 60) {
            engine->Frame();
            ++frames;
        }
        // The attack is taken in at the end of the frame it starts in, as the expert bot does.
        const int delay = static_cast<int>(std::ceil(c.reaction * 60.0f));
        const int jitter = static_cast<int>(std::ceil(c.reaction * 60.0f * 0.2f));
        EXPECT_GE(frames, delay + 1) << "no sooner than the reaction time";
        EXPECT_LE(frames, delay + jitter + 1);
        EXPECT_TRUE(Until([&] { return HeroState() == UNITSTATE::DEFEND; }, 4)) << "the guard key is held";
        latency.push_back(frames);
    }
    EXPECT_EQ(latency[1], latency[2]) << "a seed's delays are the same in every run";
}

TEST_F(AutoplayBotTest, BreaksACrateOnItsWayAndTakesTheWeaponItThrowsOut) {
    // Against the back of the street, where the levels keep their crates, a few steps ahead.
    Street({}, {}, bv::Json::parse(R"([{ "instance": "Crate", "position": [-4, 0, -2.55], "overrides":
        { "BreakableObject": { "direction": 1, "itemTab": [ { "name": "Club", "spawnItem": "PickupClub" } ] } } }])"));
    auto* crate = bv::SceneObject::FindObjectOfType<Brawlvane::BreakableObject>();
    ASSERT_NE(crate, nullptr);
    const int opened = Brawlvane::LootStats::Opened();
    ASSERT_TRUE(Until([&] { return bot->intent() == BotIntent::BreakCrate; }, 30));
    EXPECT_TRUE(Until([&] { return Brawlvane::LootStats::Opened() > opened; }, 400)) << "one blow opens it";
    auto* combat = hero->GetComponent<Brawlvane::PlayerCombat>();
    EXPECT_TRUE(Until([&] { return static_cast<bool>(combat->currentWeapon); }, 600))
        << "the club it threw out is picked up";
}

TEST_F(AutoplayBotTest, AHeroLostForASecondIsAGameOverWithEveryKeyLetGo) {
    Street({});
    Frames(5);
    bv::Destroy(hero);
    Frames(70);
    EXPECT_EQ(bot->attempt().outcome, Brawlvane::AutoplayOutcome::GameOver);
    EXPECT_EQ(bot->hp(), 0);
    EXPECT_FALSE(bot->finished()) << "a first loss is restarted";
    EXPECT_FALSE(bv::TouchControls::GetKey(bv::KeyCode::RightArrow));
}

// ---- the executable

using bvtest::RunGame;
using bvtest::RunResult;

std::string LastLine(const std::string& s) {
    const std::string t = s.substr(0, s.find_last_not_of('\n') + 1);
    return t.substr(t.find_last_of('\n') + 1);
}

TEST(AutoplayRun, TheBotPlaysLevel1ToTheEnd) {
    // A seed the bot wins its first attempt with (about nine in ten do); a change in how contacts are
    // worked out reshuffles which seeds those are.
    const RunResult r = RunGame("--autoplay --scene Level1 --seed 4 --levels 1");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::regex summary(
        R"(SUMMARY scene=Level1 outcome=complete frames=(\d+) kills=(\d+) coins=(\d+) hp=(\d+) crates=(\d+) area=3\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, summary)) << r.output;
    EXPECT_GT(std::stoi(m[2]), 5);
    EXPECT_GT(std::stoi(m[4]), 0);
    for (const char* line : {"wave started index=1", "wave started index=3", "kill name=", "level complete"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_NE(LastLine(r.output).find("CAMPAIGN levels=1/"), std::string::npos) << r.output;
    EXPECT_NE(LastLine(r.output).find(" deaths=0 "), std::string::npos) << r.output;
}

// Error lines are for faults: a clean start from the title through the menu's first open into a won level
// has none.
TEST(AutoplayRun, AFullRunFromTheTitleLogsNoError) {
    const RunResult r = RunGame("--autoplay --seed 1 --levels 1");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(AutoplayRun, ARunCutShortIsATimeoutAndFails) {
    const RunResult r = RunGame("--autoplay --scene Level1 --seed 1 --frames 30");
    EXPECT_EQ(r.status, Brawlvane::kAutoplayTimeoutStatus) << r.output;
    EXPECT_NE(r.output.find("SUMMARY scene=Level1 outcome=timeout frames="), std::string::npos) << r.output;
    EXPECT_NE(LastLine(r.output).find("CAMPAIGN levels=0/"), std::string::npos) << r.output;
}

}  // namespace
