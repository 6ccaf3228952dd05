// The shipped scenes played through their UI: the training ground pauses on Escape and leads back to the
// menu (or starts over) from its pause screen; the back key opens the quit dialog where there is no pause;
// winning a level plays the slowed finish under a banner, then the results, with no dead wait between.
#include <gtest/gtest.h>

#include <string>

#include "UIWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ControlBindings.h"
#include "platform/AppInfo.h"
#include "world/CamSlowMotionDelay.h"
#include "world/EnemyAI.h"
#include "world/EnemyManager.h"
#include "world/EnemyWaveSystem.h"

namespace {

using bv::KeyCode;

class InLevelFlowTest : public bvtest::UIWorld {
protected:
    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(2);
        ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
        ASSERT_TRUE(ui) << scene << " has no in-level UI";
    }
    void Press(KeyCode key) {
        bv::InputSystem::Current()->QueueKey(key, bv::InputSource::Keyboard, true);
        Frames(1);
        bv::InputSystem::Current()->QueueKey(key, bv::InputSource::Keyboard, false);
        Frames(1);
    }
    static bool Shown(const std::string& path) {
        bv::SceneObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(InLevelFlowTest, EscapePausesTrainingAndItsPauseScreenLeadsOut) {
    const struct {
        const char* button;
        const char* scene;
    } ways[] = {{"Menu", "SelectCharachter"}, {"Restart", "Training"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.button);
        Load("Training");
        EXPECT_TRUE(Active("HUD"));
        EXPECT_TRUE(Shown("UI/HUD/PauseButton"));
        EXPECT_FALSE(Shown("UI/HUD/LevelBanner")) << "no waves to count on the training ground";

        Press(KeyCode::Escape);
        EXPECT_TRUE(Active("Pause"));
        EXPECT_EQ(bv::Time::timeScale, 0.0f);
        EXPECT_FALSE(Shown("UI/ExitDialog"));
        Press(KeyCode::Escape);
        EXPECT_TRUE(Active("HUD")) << "Escape on the pause screen resumes";
        EXPECT_TRUE(Active("TouchScreenControls"));
        EXPECT_EQ(bv::Time::timeScale, 1.0f);

        Frames(90);  // the veil over the level's start has lifted
        Press(KeyCode::Escape);
        ASSERT_TRUE(Active("Pause"));
        const bv::Ref<Brawlvane::UIManager> old = ui;
        Click(std::string("UI/Pause/Panel/") + way.button);
        if (std::string(way.button) == "Menu") Click("UI/Pause/LeaveDialog/Window/Leave");  // asked first
        // The old UI goes once the next scene has loaded.
        EXPECT_TRUE(FramesUntil([&] { return !old && Scene() == way.scene; }, 600)) << Scene();
        Frames(2);
        EXPECT_EQ(bv::Time::timeScale, 1.0f) << "the next scene does not start frozen";
    }
}

TEST_F(InLevelFlowTest, TheBackKeyOpensTheQuitDialogWhereThereIsNoPause) {
    Load("Training");
    ui->ShowMenu("GameOver");
    Frames(1);
    Press(KeyCode::Escape);
    EXPECT_TRUE(Shown("UI/ExitDialog"));
    EXPECT_EQ(bv::Time::timeScale, 0.0f);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("UI/ExitDialog"));
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
}

TEST_F(InLevelFlowTest, TheLastKillPlaysASlowedFinishUnderABannerThenTheResults) {
    Load("Level1");
    auto* waves = bv::SceneObject::FindObjectOfType<Brawlvane::EnemyWaveSystem>();
    ASSERT_TRUE(waves);
    auto* slow = bv::Camera::main()->GetComponent<Brawlvane::CamSlowMotionDelay>();
    ASSERT_TRUE(slow);
    // Every enemy of every wave, in wave order, as the hero would.
    for (int guard = 0; guard < 200 && !waves->levelCompleted(); ++guard) {
        Brawlvane::EnemyWave& wave = waves->EnemyWaves[static_cast<size_t>(waves->currentWave)];
        bv::SceneObject* next = nullptr;
        for (auto* list : {&wave.EnemyList, &wave.EnemySpawnedList, &wave.EnemySpawnList, &wave.BossList})
            if (!next && !list->empty()) next = list->front().get();
        ASSERT_TRUE(next);
        next->SetActive(true);
        next->GetComponent<Brawlvane::EnemyAI>()->Death();
        Frames(1);
    }
    ASSERT_TRUE(waves->levelCompleted());
    EXPECT_TRUE(Shown("UI/HUD/Finish")) << "the banner comes with the last blow";
    EXPECT_FLOAT_EQ(bv::Time::timeScale, slow->slowMotionTimeScale);

    int slowedFrames = 0, frames = 0;
    bool labelSeen = false, bannerGone = false;
    while (!Active("LevelComplete") && frames < 60 * 10) {
        Frames(1);
        ++frames;
        if (bv::Time::timeScale < 1.0f) ++slowedFrames;
        labelSeen = labelSeen || Shown("UI/Fader/Loading");
        // Until the veil is closed there is always the banner to look at.
        bannerGone = bannerGone || (!Shown("UI/HUD/Finish") && !Active("LevelComplete") &&
                                    Obj("UI/Fader")->GetComponent<bv::Image>()->color.a < 0.99f);
    }
    ASSERT_TRUE(Active("LevelComplete"));
    EXPECT_NEAR(slowedFrames, 90, 3) << "a second and a half of slow motion";
    EXPECT_LE(frames, 60 * 6) << "the results follow within the finish, not after a long wait";
    EXPECT_FALSE(labelSeen) << "nothing loads on the way to the results";
    EXPECT_FALSE(bannerGone);
    EXPECT_FALSE(Shown("UI/HUD/Finish"));
}

}  // namespace

namespace {

TEST_F(InLevelFlowTest, TheControlsBannerLeavesAfterItsTimeOnScreenInTheFirstLevelsOnly) {
    // Level1 on the desktop (a phone's buttons carry their own labels): shown; a long pause (the HUD
    // hidden) does not keep it for the rest of the level.
    const int fixturePlatform = Brawlvane::AppInfo::PlatformCode();
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kLinuxPlayer);
    Load("Level1");
    ASSERT_TRUE(Shown("UI/HUD/HelpText"));
    ui->ShowMenu2("Pause");
    Frames(900);
    EXPECT_EQ(TextOf("UI/Pause/Keys"), Brawlvane::ControlBindings::HelpLine())
        << "the pause screen keeps the keys";
    ui->ShowMenu2("HUD");
    Frames(60);
    EXPECT_TRUE(Shown("UI/HUD/HelpText"));
    Frames(12 * 60);
    EXPECT_FALSE(Obj("UI/HUD/HelpText")) << "gone after its seconds on screen";
    // Later levels and the arenas start without it.
    for (const char* scene : {"Level5", "Arena1"}) {
        Load(scene);
        Frames(2);
        EXPECT_FALSE(Obj("UI/HUD/HelpText")) << scene;
    }
    Brawlvane::AppInfo::SetPlatformCode(fixturePlatform);
}

TEST_F(InLevelFlowTest, TheProgressBarShowsOnlyWhereWavesCountAndTheGoAheadHintSaysGo) {
    const struct {
        const char* scene;
        bool bar;
    } cases[] = {{"Level1", true}, {"Arena1", false}, {"Arena5", false}};
    for (const auto& c : cases) {
        Load(c.scene);
        // A boss arena opens with its introduction; the fight starts when the HUD comes back.
        ASSERT_TRUE(FramesUntil([&] { return Active("HUD") && Shown("UI/HUD/PlayerPanel"); }, 1200))
            << c.scene;
        Frames(30);
        ASSERT_TRUE(ui->_levelBarBanner);
        EXPECT_EQ(ui->_levelBarBanner->activeSelf(), c.bar) << c.scene;
    }
    Load("Level1");
    bv::SceneObject* hand = Obj("GoAheadHint/Hand");
    ASSERT_TRUE(hand);
    auto* label = hand->GetComponentInChildren<bv::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "GO \u2192");
}

}  // namespace
