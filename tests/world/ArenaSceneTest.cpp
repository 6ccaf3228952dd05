// The ten arenas as shipped: each opens on its boss intro, then the fight against the boss it is named
// after; a won arena stores arena progress, not story progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "game/HealthSystem.h"
#include "game/SceneServices.h"
#include "ui/UIManager.h"
#include "world/BossIntro.h"
#include "world/BossReach.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"
#include "world/LevelInit.h"
#include "world/SoundBossIntro.h"

namespace {

using Brawlvane::BossIntro;
using Brawlvane::CacheUtils;
using Brawlvane::EnemyAI;

// Loads the shipped scenes by name, runs them frame by frame and compares what appears with what
// the scene should hold. A test sets the static BossIntro::isLoadIntro before Load, since the flag
// is read by the scene being loaded and outlives it. Play counts as begun once an object tagged
// "Player" exists, and Boss() then picks out the boss. The last test turns the intro off, kills
// the enemies and reads the stored progress back from CacheUtils.
const std::vector<std::string> kBosses = {"Vergil", "Comstock", "Vortex", "Carrier", "Tabuu",
                                          "Malus",  "Primagen", "Majora", "Krusha",  "Ender"};

class ArenaSceneTest : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
    }
    // Returns void because the ASSERT macros need it, and such a failure leaves this function
    // alone. Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with
    // a scene that did not load.
    void Load(const std::string& scene) {
        // The in-level UI outlives a scene load it did not start; each case starts without one.
        if (bv::Component* ui = Brawlvane::FindUIManager()) bv::Destroy(ui->gameObject());
        // Lets the Destroy above take effect before the new scene arrives with its own UI.
        Frames(1);
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(2);
    }
    // A boss is told from an ordinary enemy by its BossReach component, not by name or tag. The
    // result is null when no enemy has one, so callers assert on it before use.
    static EnemyAI* Boss() {
        for (EnemyAI* ai : bv::SceneObject::FindObjectsOfType<EnemyAI>())
            if (ai->GetComponent<Brawlvane::BossReach>()) return ai;
        return nullptr;
    }
};

TEST_F(ArenaSceneTest, EachArenaIntroducesAndFightsItsBoss) {
    for (size_t i = 0; i < kBosses.size(); ++i) {
        // Scene names count from 1 and kBosses from 0: index 0, Vergil, belongs to Arena1 and
        // index 9, Ender, to Arena10. The order of the list is part of the test.
        const int n = static_cast<int>(i) + 1;
        SCOPED_TRACE("Arena" + std::to_string(n));
        // Set again on every pass, because an intro that has run to its end clears the flag and
        // the next arena would then open straight on the fight.
        BossIntro::isLoadIntro = true;
        ASSERT_NO_FATAL_FAILURE(Load("Arena" + std::to_string(n)));
        auto* level = bv::SceneObject::Find("LevelInit")->GetComponent<Brawlvane::LevelInit>();
        EXPECT_EQ(level->NameMap, "Arena");
        EXPECT_EQ(level->level, n);
        EXPECT_EQ(level->lastLevel, n == 10);
        EXPECT_NE(bv::SceneObject::FindObjectOfType<BossIntro>(), nullptr);
        EXPECT_EQ(bv::SceneObject::FindWithTag("Player"), nullptr);  // the level waits for the intro

        ASSERT_TRUE(FramesUntil([] { return bv::SceneObject::FindWithTag("Player") != nullptr; }, 400));
        Frames(2);
        EnemyAI* boss = Boss();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->enemyName, kBosses[i]);
        const auto* reach = boss->GetComponent<Brawlvane::BossReach>();
        EXPECT_FALSE(reach->ReachList.empty());
        // Both lists count together: two blows in AttackList and one in ReachList are enough.
        EXPECT_GE(boss->AttackList.size() + reach->ReachList.size(), 3u);
    }
}

// The intro's shots belong to the boss: no HUD or on-screen controls over them, and the boss looks into
// the close shot's camera (a model's front is its local -Z); play brings the screens back.
TEST_F(ArenaSceneTest, TheIntroShowsTheBossFacingTheCameraWithoutTheHudUntilPlay) {
    for (const char* scene : {"Arena1", "Level5"}) {
        SCOPED_TRACE(scene);
        BossIntro::isLoadIntro = true;
        ASSERT_NO_FATAL_FAILURE(Load(scene));
        auto* ui = dynamic_cast<Brawlvane::UIManager*>(Brawlvane::FindUIManager());
        ASSERT_NE(ui, nullptr);
        auto screen = [&](const char* name) {
            for (const Brawlvane::UI_Screen& s : ui->UIMenus)
                if (s.UI_Name == name) return s.UI_Gameobject.get();
            // The cast gives this return the same type as the one in the loop, which the lambda
            // needs to deduce a single return type. Null means that no screen has that name.
            return static_cast<bv::SceneObject*>(nullptr);
        };
        bv::SceneObject* hud = screen("HUD");
        bv::SceneObject* touch = screen("TouchScreenControls");
        ASSERT_TRUE(hud && touch);

        auto* intro = bv::SceneObject::FindObjectOfType<BossIntro>();
        ASSERT_NE(intro, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return intro->intro2->activeInHierarchy(); }, 300));
        Frames(2);
        EXPECT_FALSE(hud->activeInHierarchy());
        EXPECT_FALSE(touch->activeInHierarchy());
        auto* boss = intro->intro2->GetComponentInChildren<Brawlvane::SoundBossIntro>();
        auto* cam = intro->intro2->GetComponentInChildren<bv::Camera>();
        ASSERT_TRUE(boss && cam);
        bv::Vector3 front = boss->transform()->TransformDirection(bv::Vector3(0, 0, -1));
        bv::Vector3 toCamera = cam->transform()->position() - boss->transform()->position();
        // Drops the height from both vectors, so a camera placed above or below the boss does not
        // spoil a comparison of headings.
        front.y = toCamera.y = 0.0f;
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.95
        // lets the boss look up to about 18 degrees past the camera.
        EXPECT_GT(bv::Vector3::Dot(front.normalized(), toCamera.normalized()), 0.95f);

        ASSERT_TRUE(FramesUntil([] { return bv::SceneObject::FindWithTag("Player") != nullptr; }, 400));
        Frames(2);
        EXPECT_TRUE(hud->activeInHierarchy());
        EXPECT_TRUE(touch->activeInHierarchy());
    }
}

TEST_F(ArenaSceneTest, AWonArenaStoresArenaProgressByTheRule) {
    struct Case {
        int arena;
        int stored;
        int after;
    };
    BossIntro::isLoadIntro = false;  // straight to the fight
    // Winning arena 1 with nothing stored opens arena 2. Winning arena 2 would store 3, but the 5
    // already there is higher and stays. Winning arena 10 stores 10, as there is no eleventh to
    // open.
    for (const Case& c : {Case{1, 0, 2}, Case{2, 5, 5}, Case{10, 3, 10}}) {
        SCOPED_TRACE("Arena" + std::to_string(c.arena));
        CacheUtils::SetInt("Arena", c.stored);
        CacheUtils::SetInt("Level", 4);
        ASSERT_NO_FATAL_FAILURE(Load("Arena" + std::to_string(c.arena)));
        Frames(30);
        for (EnemyAI* ai : bv::SceneObject::FindObjectsOfType<EnemyAI>())
            ai->GetComponent<Brawlvane::HealthSystem>()->SubstractHealth(10000);
        // In the case {2, 5, 5} the value is not meant to change, so the wait runs through its 900
        // frames and returns false; the second operand accepts that.
        EXPECT_TRUE(FramesUntil([&] { return CacheUtils::GetInt("Arena") != c.stored; }, 900) ||
                    c.after == c.stored);
        // Runs on for a while so that a late or repeated write would still show in the two checks
        // below.
        Frames(60);
        EXPECT_EQ(CacheUtils::GetInt("Arena"), c.after);
        EXPECT_EQ(CacheUtils::GetInt("Level"), 4);
    }
}

}  // namespace
