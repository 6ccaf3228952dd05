// The results and game-over screens: progress stored on a win, and every scene change waiting for the
// interstitial's callback, whatever it reports, before the fade and the background load.
#include <gtest/gtest.h>

#include <algorithm>

#include "UIWorld.h"
#include "engine/base/Log.h"
#include "ui/GameOverScrn.h"

namespace {

using Brawlvane::CacheUtils;

class GameOverScrnTest : public bvtest::UIWorld {
protected:
    /// A won level with the results screen up and taking clicks.
    void Won(int level = 1, bool lastLevel = false) {
        ASSERT_NE(MakeLevel(level, lastLevel), nullptr);
        ui->ShowMenu("LevelComplete");
        Frames(90);
    }
    void Lost() {
        ASSERT_NE(MakeLevel(), nullptr);
        ui->ShowMenu("GameOver");
        Frames(90);
    }
};

TEST_F(GameOverScrnTest, AWinStoresTheLevelProgressRule) {
    struct Case {
        int level;
        bool last;
        int stored;
        int after;
    };
    for (const Case& c :
         {Case{1, false, 0, 2}, Case{1, false, 1, 2}, Case{2, false, 5, 5}, Case{3, true, 7, 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stored " << c.stored);
        CacheUtils::SetInt("Level", c.stored);
        Won(c.level, c.last);
        EXPECT_EQ(CacheUtils::GetInt("Level"), c.after);
        bv::Destroy(ui->gameObject());
        bv::Destroy(bv::SceneObject::Find("LevelInit"));
        Frames(1);
    }
}

TEST_F(GameOverScrnTest, TheGameOverScreenStoresNoProgress) {
    CacheUtils::SetInt("Level", 1);
    Lost();
    EXPECT_EQ(CacheUtils::GetInt("Level"), 1);
}

struct Leave {
    const char* name;
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const Leave& c, std::ostream* os) { *os << c.name; }
    bool won;
    int level;
    bool last;
    const char* button;
    const char* event;  // the kit's event name, seen in its filter
    const char* scene;
    const char* confirm = nullptr;  // the dialog's button that confirms the way out
};

class SceneChange : public GameOverScrnTest, public testing::WithParamInterface<std::tuple<Leave, bool>> {};

TEST_P(SceneChange, WaitsForTheInterstitialWhateverItsResult) {
    const Leave leave = std::get<0>(GetParam());  // a named copy: lambdas below capture it
    const bool adResult = std::get<1>(GetParam());
    InitAds(/*hold=*/true);
    // The kit's event filter sees the event name: only this one may show an ad.
    Pref(Brawlvane::Ads::PrefKey::EVA_INTER, leave.event);
    if (leave.won)
        Won(leave.level, leave.last);
    else if (std::string(leave.button).rfind("UI/Pause", 0) == 0) {
        MakeLevel(leave.level, leave.last);
        Frames(90);
        Click("UI/HUD/PauseButton");
    } else
        Lost();
    const std::string before = Scene();

    bv::LogCapture log;
    Click(leave.button);
    if (leave.confirm) {
        Frames(1);
        EXPECT_EQ(network->interShows, 0) << "asked first";
        Click(leave.confirm);
    }
    EXPECT_EQ(network->interShows, 1);
    Frames(240);  // the ad stays up as long as it likes
    EXPECT_EQ(Scene(), before);
    EXPECT_NE(ui->gameObject(), nullptr);

    CloseInter(adResult);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == leave.scene; }, 300)) << "still in " << Scene();
    Frames(3);
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
    // The level's UI went with the change; the new scene's own start-up makes its UI.
    EXPECT_LE(bv::SceneObject::FindObjectsOfType<Brawlvane::UIManager>().size(), 1u);
    EXPECT_EQ(ui, nullptr) << "old UI survived";
    EXPECT_EQ(log.Count("", bv::LogLevel::Error), 0) << "leaving is no fault";
}

std::string LeaveName(const testing::TestParamInfo<std::tuple<Leave, bool>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AdShown" : "AdFailed");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SceneChange,
    testing::Combine(
        testing::Values(
            Leave{"Next", true, 1, false, "UI/LevelComplete/Panel/Next", "next", "Level2"},
            Leave{"NextOnLast", true, 2, true, "UI/LevelComplete/Panel/Next", "next", "SelectCharachter"},
            Leave{"ResultsRestart", true, 1, false, "UI/LevelComplete/Panel/Restart", "restart", "Level1"},
            Leave{"ResultsMenu", true, 1, false, "UI/LevelComplete/Panel/Menu", "SelectCharachter",
                  "SelectCharachter"},
            Leave{"GameOverRestart", false, 1, false, "UI/GameOver/Panel/Restart", "restart", "Level1"},
            Leave{"GameOverMenu", false, 1, false, "UI/GameOver/Panel/Menu", "SelectCharachter",
                  "SelectCharachter"},
            Leave{"PauseRestart", false, 1, false, "UI/Pause/Panel/Restart", "restart", "Level1"},
            Leave{"PauseMenu", false, 1, false, "UI/Pause/Panel/Menu", "start", "SelectCharachter",
                  "UI/Pause/LeaveDialog/Window/Leave"}),
        testing::Bool()),
    LeaveName);

TEST_F(GameOverScrnTest, ASecondPressWhileFadingOnlyChangesTheSceneToOpen) {
    Won();
    bv::LogCapture log;
    Click("UI/LevelComplete/Panel/Restart");  // the kit refuses at once: fading from here
    Frames(10);
    auto* screen = Obj("UI/LevelComplete")->GetComponent<Brawlvane::GameOverScrn>();
    EXPECT_TRUE(screen->restartInProgress);
    EXPECT_EQ(screen->sceneName, "Level1");
    screen->SelelectCharacterMenu();  // the veil already covers the buttons; a second press by hand
    EXPECT_EQ(screen->sceneName, "SelectCharachter");
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "SelectCharachter"; }, 300));
    Frames(120);
    EXPECT_EQ(Scene(), "SelectCharachter");  // one scene change, to the last choice
    EXPECT_EQ(log.Count("scene loaded:"), 1);
}

TEST_F(GameOverScrnTest, NextOnTheLastLevelOfAFamilyOpensTheMenu) {
    Won(5, /*lastLevel=*/true);
    bv::LogCapture log;
    Click("UI/LevelComplete/Panel/Next");
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "SelectCharachter"; }, 300));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(),
                            [](const bv::LogLine& l) { return l.text == "5"; }));
    EXPECT_FALSE(log.Contains("Level6"));
}

TEST_F(GameOverScrnTest, ButtonsWithoutTheLevelStartUpSayWhyAndStay) {
    bv::LogCapture log;
    bv::SceneObject* root = bv::Instantiate(bv::Resources::LoadTemplate("UI"));
    ui = root->GetComponent<Brawlvane::UIManager>();
    ui->ShowMenu("LevelComplete");
    auto* screen = Obj("UI/LevelComplete")->GetComponent<Brawlvane::GameOverScrn>();
    screen->NextLevel();
    screen->RestartLevel();
    Frames(120);
    EXPECT_GE(log.Count("GameOverScrn: the scene has no \"LevelInit\"", bv::LogLevel::Error), 1);
    EXPECT_FALSE(screen->restartInProgress);
    EXPECT_NE(ui, nullptr);
}

}  // namespace
