// The in-level UI: screens by name, the coin bookkeeping of a level and the tripled-coins offer, the
// progress banner, pause, and the faults of scene data reported when the UI is made.
#include <gtest/gtest.h>

#include <algorithm>

#include "UIWorld.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "ui/UIFader.h"

namespace {

using Brawlvane::CacheUtils;
using bvtest::FakeNetwork;

/// A rewarded network that closes with or without the reward, reporting the close `closes` times.
class RewardNetwork : public FakeNetwork {
public:
    bool grants = true;
    int closes = 1;
    bool ShowReward(Brawlvane::Ads::RewardEventCloseHandler cb,
                    Brawlvane::Ads::RewardEventHandler rcb) override {
        ++rewardShows;
        if (grants && rcb) rcb(true, "coins", 1);
        for (int i = 0; i < closes; ++i)
            if (cb) cb(true, grants);
        return true;
    }
};

class UIManagerTest : public bvtest::UIWorld {
protected:
    RewardNetwork* InitRewards() {
        auto* m = Init();
        auto n = std::make_unique<RewardNetwork>();
        RewardNetwork* raw = n.get();
        m->AdsManagerList().push_back(std::move(n));
        return raw;
    }
    /// A level started on a balance of 100 with `coins` picked up, then won.
    void WinWith(int coins) {
        CacheUtils::SetInt(CacheUtils::KeyCoins, 100);
        ASSERT_NE(MakeLevel(), nullptr);
        for (int i = 0; i < coins; ++i) ui->gameObject()->SendMessage("PickCoins");
        ui->gameObject()->SendMessage("ShowMenu", std::string("LevelComplete"));
        Frames(90);  // the veil lifts; the results screen takes clicks
    }
    /// The HUD's coin counter, hidden or not.
    std::string Counter() { return ui->_orangeCountText->text; }
    std::string Bonus() { return TextOf("UI/LevelComplete/Panel/Bonus/Value"); }
    std::string Total() { return TextOf("UI/LevelComplete/Panel/Total/Value"); }
    bv::Button* Triple() { return Obj("UI/LevelComplete/Panel/Triple")->GetComponent<bv::Button>(); }
};

TEST_F(UIManagerTest, CoinsPickedUpBeforeAGameOverAreNotKept) {
    CacheUtils::SetInt(CacheUtils::KeyCoins, 100);
    MakeLevel();
    for (int i = 0; i < 5; ++i) ui->PickCoins();
    EXPECT_EQ(Counter(), "105");
    EXPECT_EQ(ui->collectIndex, 5);

    ui->ShowMenu("GameOver");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(ui->_orangeCount, 100);
    EXPECT_EQ(ui->collectIndex, 0);
    EXPECT_EQ(Counter(), "100");
    EXPECT_TRUE(Active("GameOver"));
    EXPECT_FALSE(Active("HUD"));
}

TEST_F(UIManagerTest, AWinStoresTheCoinsAndAGrantedVideoTriplesThemOnce) {
    RewardNetwork* net = InitRewards();
    net->closes = 2;  // a network that reports the close twice
    WinWith(10);
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(TextOf("UI/LevelComplete/Panel/Collected/Value"), "10");
    EXPECT_EQ(Bonus(), "0");
    EXPECT_EQ(Total(), "110");
    ASSERT_TRUE(Triple()->interactable);

    Click("UI/LevelComplete/Panel/Triple");
    EXPECT_EQ(net->rewardShows, 1);
    EXPECT_FALSE(Triple()->interactable);
    Frames(1);  // paid at the end of the frame
    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(Bonus(), "30");
    EXPECT_EQ(Total(), "140");
    EXPECT_EQ(Counter(), "140");
    EXPECT_EQ(TextOf("Message/Panel/Frame/Label"), "You got x3 coins.");

    // However often the close is reported, the offer pays once.
    ui->RewardClosed(true, true);
    Frames(2);
    EXPECT_EQ(Coins(), 140);
    Click("UI/LevelComplete/Panel/Triple");  // not clickable any more
    EXPECT_EQ(net->rewardShows, 1);
    Frames(200);  // the toast goes after three seconds
    EXPECT_EQ(Obj("Message"), nullptr);
}

TEST_F(UIManagerTest, AVideoClosedWithoutTheRewardChangesNothingAndTheOfferIsGone) {
    InitRewards()->grants = false;
    WinWith(10);
    Click("UI/LevelComplete/Panel/Triple");
    Frames(2);
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(Bonus(), "0");
    EXPECT_EQ(Total(), "110");
    EXPECT_FALSE(Triple()->interactable);
    EXPECT_EQ(Obj("Message"), nullptr);
}

TEST_F(UIManagerTest, ShowingTheHudStartsTheLevelCountAfreshOnTheStoredBalance) {
    CacheUtils::SetInt(CacheUtils::KeyCoins, 7);
    MakeLevel();
    ui->PickCoins();
    ui->ShowMenu("HUD");
    EXPECT_EQ(ui->collectIndex, 0);
    EXPECT_EQ(ui->_orangeCount, 7);
    // Another screen name does no bookkeeping.
    ui->PickCoins();
    ui->ShowMenu("Pause");
    EXPECT_EQ(ui->_orangeCount, 8);
    EXPECT_EQ(Coins(), 7);
}

TEST_F(UIManagerTest, LevelBarShowsOneDecimalAndAPercentSignWithASpace) {
    MakeLevel();
    struct Case {
        float value;
        const char* text;
        float fill;
    };
    for (const Case& c : {Case{50.0f, "50.0% ", 0.5f}, Case{0.0f, "0.0% ", 0.0f},
                          Case{33.33f, "33.3% ", 0.3333f}, Case{100.0f, "100.0% ", 1.0f}}) {
        ui->gameObject()->SendMessage("LevelBar", c.value);
        EXPECT_EQ(TextOf("UI/HUD/LevelBanner/Percent"), c.text);
        EXPECT_NEAR(Obj("UI/HUD/LevelBanner/Fill")->GetComponent<bv::Image>()->fillAmount, c.fill, 1e-4);
    }
}

TEST_F(UIManagerTest, PauseStopsTimeAndResumingBringsBackTheHudWithTheTouchControls) {
    MakeLevel();
    Frames(90);
    Click("UI/HUD/PauseButton");
    EXPECT_EQ(bv::Time::timeScale, 0.0f);
    EXPECT_TRUE(Active("Pause"));
    EXPECT_FALSE(Active("HUD"));
    const float before = bv::Time::time;
    Frames(30);
    EXPECT_EQ(bv::Time::time, before);

    Click("UI/Pause/Panel/Resume");
    EXPECT_EQ(bv::Time::timeScale, 1.0f);
    EXPECT_TRUE(Active("HUD"));
    EXPECT_TRUE(Active("TouchScreenControls"));  // index 3 comes back with the HUD
    EXPECT_FALSE(Active("Pause"));
}

TEST_F(UIManagerTest, AnUnknownScreenNameIsLoggedAndShowsNothing) {
    MakeLevel();
    bv::LogCapture log;
    ui->ShowMenu("Shop");
    ui->ShowMenu2("Shop");
    EXPECT_EQ(log.Count("no menu found with name: Shop"), 2);
    for (const auto& s : ui->UIMenus) EXPECT_FALSE(s.UI_Gameobject->activeSelf()) << s.UI_Name;
}

TEST_F(UIManagerTest, TheTouchControlsComeAndGoWithoutHidingTheOtherScreens) {
    MakeLevel();
    ui->ShowMenu("TouchScreenControls", false);
    EXPECT_TRUE(Active("TouchScreenControls"));
    EXPECT_TRUE(Active("HUD"));
    ui->CloseMenu("TouchScreenControls");
    EXPECT_FALSE(Active("TouchScreenControls"));
    EXPECT_TRUE(Active("HUD"));
}

TEST_F(UIManagerTest, SceneDataFaultsAreReportedWhenTheUiIsMadeAndButtonsThenOnlySkip) {
    {
        // A UI in a scene without the level's start-up object.
        bv::LogCapture log;
        bv::SceneObject* ui1 = bv::Instantiate(bv::Resources::LoadTemplate("UI"));
        EXPECT_EQ(log.Count("no active object \"LevelInit\"", bv::LogLevel::Error), 1);
        auto* manager = ui1->GetComponent<Brawlvane::UIManager>();
        manager->Restart();
        Frames(5);
        EXPECT_TRUE(log.Contains("Restart needs the scene's \"LevelInit\""));
        EXPECT_FALSE(manager->leaving());  // nothing started; the player may try again
        bv::Destroy(ui1);
        Frames(1);
    }
    {
        // A screen list without the screen that returns with the HUD.
        MakeLevel();
        bv::Template t = bv::Resources::LoadTemplate("UI");
        auto* proto = t.root()->GetComponent<Brawlvane::UIManager>();
        const auto saved = proto->UIMenus;
        proto->UIMenus.resize(3);
        bv::LogCapture log;
        bv::SceneObject* ui2 = bv::Instantiate(t);
        proto->UIMenus = saved;
        EXPECT_EQ(log.Count("UIMenus has no screen at index 3", bv::LogLevel::Error), 1);
        ui2->GetComponent<Brawlvane::UIManager>()->ShowMenu2("HUD");  // no crash, the HUD still shows
        EXPECT_TRUE(ui2->transform()->children()[0]->gameObject()->activeSelf());
    }
}

TEST_F(UIManagerTest, TheShippedLevelsCarryAWellFormedUi) {
    for (const char* scene : {"Level1", "Level2"}) {
        SCOPED_TRACE(scene);
        bv::LogCapture log;
        std::string error;
        ASSERT_TRUE(bv::SceneManager::LoadSceneNow(scene, error)) << error;
        Frames(2);
        ui = bv::SceneObject::FindObjectOfType<Brawlvane::UIManager>();
        ASSERT_NE(ui, nullptr);
        EXPECT_NE(ui->lvlinit.get(), nullptr);
        EXPECT_EQ(log.Count("UIManager:", bv::LogLevel::Error), 0);
        EXPECT_EQ(log.Count("Null ref found in UI"), 0);
        for (const char* name : {"HUD", "Pause", "LevelComplete", "GameOver", "TouchScreenControls"})
            EXPECT_TRUE(std::any_of(
                ui->UIMenus.begin(), ui->UIMenus.end(),
                [&](const Brawlvane::UI_Screen& s) { return s.UI_Name == name && s.UI_Gameobject; }))
                << name;
        bv::Destroy(ui->gameObject());  // the UI outlives scene loads
        Frames(1);
    }
}

}  // namespace
