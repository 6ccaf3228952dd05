// The kill box of the shipped test level: everything that falls in is removed; players or enemies
// restart the level only when the box is told to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GlobalPlayerData.h"
#include "world/KillBox.h"

namespace {

using Brawlvane::KillBox;

class KillBoxTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameAssets());
        bv::SceneManager::sceneLoaded.Add(this, [this](const std::string& name) { loaded.push_back(name); });
    }
    void TearDown() override {
        bv::SceneManager::sceneLoaded.Remove(this);
        EngineTest::TearDown();
    }
    /// Loads the test level with the kill box set up as asked, and lets the hero land.
    KillBox* LoadLevel(bool onPlayer, bool onEnemy) {
        std::string error;
        EXPECT_TRUE(bv::SceneManager::LoadSceneNow("TestLevel", error)) << error;
        auto* box = bv::SceneObject::Find("KillBox")->GetComponent<KillBox>();
        box->RestartOnPlayerKill = onPlayer;
        box->RestartOnEnemyKill = onEnemy;
        Frames(2);
        loaded.clear();
        return box;
    }
    /// A body dropped straight into the kill box.
    bv::SceneObject* Drop(const char* tag, const bv::Vector3& at) {
        bv::SceneObject* o = bv::SceneObject::Create(std::string("Falling ") + tag);
        o->SetTag(tag);
        o->transform()->SetPosition(at);
        o->AddComponent<bv::Rigidbody>();
        o->AddComponent<bv::SphereCollider>();
        return o;
    }
    std::vector<std::string> loaded;
};

TEST_F(KillBoxTest, RemovesWhateverFallsInAndRestartsAsConfigured) {
    struct Case {
        bool onPlayer, onEnemy;
        const char* tag;
        bool restarts;
    };
    const std::vector<Case> cases = {
        {false, false, "Player", false}, {true, false, "Player", true}, {false, true, "Player", false},
        {false, false, "Enemy", false},  {false, true, "Enemy", true},  {true, false, "Enemy", false},
        {true, true, "Untagged", false}, {true, true, "Item", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.onPlayer ? " onPlayer" : "") + (c.onEnemy ? " onEnemy" : ""));
        LoadLevel(c.onPlayer, c.onEnemy);
        bv::Ref<bv::SceneObject> faller = Drop(c.tag, {-20, -10, 0});
        Frames(3);
        EXPECT_EQ(faller.get(), nullptr);
        Frames(45);  // a restart waits for the UI's fade-out
        EXPECT_EQ(loaded, c.restarts ? std::vector<std::string>{"TestLevel"} : std::vector<std::string>{});
    }
}

TEST_F(KillBoxTest, SeveralBodiesAtOnceRestartOnce) {
    LoadLevel(true, true);
    Drop("Player", {-20, -10, 0});
    Drop("Enemy", {-15, -10, 0});
    Drop("Enemy", {-25, -10, 0});
    Frames(48);  // past the UI's fade-out
    EXPECT_EQ(loaded, std::vector<std::string>{"TestLevel"});
}

}  // namespace
