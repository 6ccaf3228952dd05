// The training ground as shipped: the scene loads with its hero, camera rig, input and dummies, and the
// recorded fight lands blows on each of the first three dummies through the hero's own clips.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "combat/TrainingDummy.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/InputManager.h"
#include "game/UnitState.h"
#include "world/EnemyManager.h"

namespace {

class TrainingSceneTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must follow the base SetUp, which makes the engine, and come before the scene is loaded.
        // The ASSERT wrapper stops SetUp when the helper fails fatally, which a plain call would
        // not do.
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Training", error)) << error;
    }
    // Gives null both when no object has the name and when the object lacks the component.
    static Brawlvane::TrainingDummy* DummyNamed(const char* name) {
        bv::SceneObject* o = bv::SceneObject::Find(name);
        return o ? o->GetComponent<Brawlvane::TrainingDummy>() : nullptr;
    }
};

TEST_F(TrainingSceneTest, TheRecordedFightLandsBlowsOnEveryDummyItVisits) {
    bv::InputScript script;
    std::string error;
    ASSERT_TRUE(bv::InputScript::Load(BV_DEFAULT_ASSET_DIR "/replays/TrainingFight.txt", script, error))
        << error;
    bv::InputSystem::Current()->PlayScript(script);
    // Opened before the frames run, because the blows and any errors are looked up in this log
    // afterwards.
    bv::LogCapture log;
    // 600 frames are ten seconds at 60 frames a second, time for the recorded input to play out
    // and for the hero to be back in IDLE.
    Frames(600);

    bv::SceneObject* hero = bv::SceneObject::FindWithTag("Player");
    ASSERT_TRUE(hero);
    EXPECT_TRUE(bv::Camera::main());
    EXPECT_TRUE(bv::SceneObject::FindObjectOfType<Brawlvane::InputManager>());
    for (const char* name : {"DummyNear", "DummyMiddle", "DummyFar"}) {
        SCOPED_TRACE(name);
        Brawlvane::TrainingDummy* dummy = DummyNamed(name);
        ASSERT_TRUE(dummy);
        EXPECT_GE(dummy->hitsTaken, 2);
        EXPECT_TRUE(log.Contains(std::string(name) + " took "));
    }
    EXPECT_EQ(DummyNamed("DummyTough")->hitsTaken, 0) << "never reached";
    // Walking right is world -X, so progress along the course shows as a falling x.
    EXPECT_LT(hero->transform()->position().x, -4.5f) << "walked right along the course";
    EXPECT_EQ(hero->GetComponent<Brawlvane::UnitState>()->currentState, Brawlvane::UNITSTATE::IDLE);
    EXPECT_EQ(log.Count("", bv::LogLevel::Error), 0);
}

TEST_F(TrainingSceneTest, ATrainingDummyNeverDiesItStandsFullAgain) {
    Frames(2);
    Brawlvane::TrainingDummy* tough = DummyNamed("DummyTough");
    ASSERT_TRUE(tough);
    auto* health = tough->GetComponent<Brawlvane::HealthSystem>();
    ASSERT_TRUE(health);
    auto blow = std::make_shared<Brawlvane::DamageObject>();
    // Five points more than the dummy has. Health is expected to stop at 0 and not go to -5.
    blow->damage = health->MaxHp + 5;
    tough->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 0);
    // The delay is in seconds, so it is turned into frames at 60 a second, with 5 spare frames so
    // that rounding cannot end the wait too early.
    Frames(static_cast<int>(tough->refillDelay * 60.0f) + 5);
    EXPECT_EQ(health->CurrentHp, health->MaxHp);
    EXPECT_TRUE(tough->gameObject()->activeSelf());
}

}  // namespace
