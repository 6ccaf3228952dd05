// A level as a complete loop, headless: the autoplay bot wins Level1, the results screen shows and stores
// the level's coins and progress, the bot's way to the menu asks the ads kit for an interstitial and
// leaves only after that ad closed, the bot spends its coins on upgrades there and Play opens Level2.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "ads/AdsTest.h"
#include "ads/AdsTestSupport.h"
#include "app/Autoplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/CacheUtils.h"
#include "game/GlobalPlayerData.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/sandbox/SandboxAds.h"
#include "ui/UIFader.h"
#include "ui/UIManager.h"
#include "world/LevelInit.h"

namespace {

using Brawlvane::CacheUtils;
using Brawlvane::UIManager;
namespace Sb = Brawlvane::Sandbox;

class LevelFlow : public bvtest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseGameWorld());
    }
    void TearDown() override {
        // The launch opened the analytics sink; its kept lines would reach the next test.
        Brawlvane::AnalyticsSink::Close();
        AdsTest::TearDown();
    }
    static std::string TextOf(const char* path) {
        bv::SceneObject* o = bv::SceneObject::Find(path);
        auto* t = o ? o->GetComponent<bv::Text>() : nullptr;
        return t ? t->text : std::string("<missing>");
    }
    static int LineOf(const bv::LogCapture& log, std::string_view fragment) {
        const auto& lines = log.lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LevelFlow, TheBotWinsLevel1ShopsInTheMenuAfterTheInterstitialAndPlaysLevel2) {
    CacheUtils::SetInt(CacheUtils::KeyCoins, 50);
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Level1", error)) << error;
    bool kitReady = false;
    Brawlvane::Ads::AdsTest::AtLaunch()->onInitDone = [&](bool) { kitReady = true; };
    // Every network's interstitial stays up for half a second before it closes.
    auto& sandbox = Sb::SandboxAds::Get();
    const auto networks = {Sb::Network::MobileAds, Sb::Network::Audience, Sb::Network::Ironsource,
                           Sb::Network::UnityAds, Sb::Network::Vungle};
    for (auto n : networks) sandbox.script(n, Sb::Format::Interstitial).showDelay = {1, 0.5f};
    auto shows = [&] {
        int n = 0;
        for (auto net : networks) n += sandbox.stats(net, Sb::Format::Interstitial).shows;
        return n;
    };
    Brawlvane::AutoplayBot::Settings settings;
    // A seed the bot wins Level1 with (it wins about nine in ten); a change in how contacts are worked out
    // reshuffles which seeds those are.
    settings.seed = 2;
    settings.printEvents = false;
    auto* bot = engine->AddSystem(std::make_unique<Brawlvane::AutoplayBot>(settings));

    bv::LogCapture log;
    bv::Ref<UIManager> ui;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ui = bv::SceneObject::FindObjectOfType<UIManager>();
            return bot->attempt().outcome != Brawlvane::AutoplayOutcome::None || bot->finished();
        },
        Brawlvane::kAutoplayFrameCap));
    ASSERT_EQ(bot->attempt().outcome, Brawlvane::AutoplayOutcome::Complete) << "the bot did not win Level1";
    ASSERT_TRUE(kitReady);

    // The results screen as the bot reads it, before it presses Menu.
    ASSERT_NE(ui.get(), nullptr);
    const int collected = ui->collectIndex;
    EXPECT_EQ(collected, bot->attempt().coins);
    EXPECT_EQ(TextOf("UI/LevelComplete/Panel/Collected/Value"), std::to_string(collected));
    EXPECT_EQ(TextOf("UI/LevelComplete/Panel/Total/Value"), std::to_string(50 + collected));
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 50 + collected) << "coins stored as for a player";
    EXPECT_EQ(CacheUtils::GetInt("Level"), 2) << "progress stored as for a player";
    EXPECT_EQ(shows(), 0);

    ASSERT_TRUE(FramesUntil([&] { return shows() == 1; }, 600)) << "the bot's Menu asked for no interstitial";
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Level1");
    ASSERT_TRUE(
        FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "SelectCharachter"; }, 600));
    const int closed = LineOf(log, "======== Inter Ads Close callback SelectCharachter True=============");
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, LineOf(log, "scene loaded: SelectCharachter"));
    ASSERT_TRUE(FramesUntil([] { return bv::SceneManager::GetActiveSceneName() == "Level2"; }, 1200))
        << "Play after the shopping";
    EXPECT_EQ(shows(), 1) << "the menu's Play shows no ad";
    // 50 coins and the level's cover at least the first health upgrade (30), stored as the menu stores it.
    EXPECT_LT(CacheUtils::GetInt(CacheUtils::KeyCoins), 50 + collected - 29) << "the bot bought upgrades";
    EXPECT_GE(CacheUtils::GetInt(CacheUtils::KeyCoins), 0);
    EXPECT_GT(Brawlvane::GlobalPlayerData::health, 25.0f) << "the upgraded hero goes into Level2";
    EXPECT_FALSE(bot->finished()) << "the bot goes on into Level2";

    // Level2 runs with a UI of its own; the old one went with the change.
    engine->Run(5);
    auto managers = bv::SceneObject::FindObjectsOfType<UIManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(ui.get(), nullptr);
    EXPECT_EQ(managers[0]->Level()->level, 2);
    EXPECT_EQ(bot->attempt().scene, "Level2");
}

// The store is held past the launch wait, so the level starts from 0 coins and opens the store while
// it runs: the stored balance is kept and the level's coins are added to it.
TEST_F(LevelFlow, AStoreThatOpensDuringTheLevelKeepsTheBalanceAndAddsTheLevelsCoins) {
    const std::string path = ::testing::TempDir() + "late-open-balance.db";
    std::filesystem::remove(path);
    bv::Prefs::Close();
    ASSERT_TRUE(bv::Prefs::Open(path));
    CacheUtils::SetInt(CacheUtils::KeyCoins, 5000);
    bv::Prefs::Close();

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    bv::Prefs::SetRetryTimingForTest(50, 0);
    bv::Prefs::SetLateOpenMerge(&CacheUtils::MergeLateOpen);
    EXPECT_FALSE(bv::Prefs::Open(path));
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 0);

    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Level1", error)) << error;
    Brawlvane::AutoplayBot::Settings settings;
    settings.seed = 2;
    settings.printEvents = false;
    auto* bot = engine->AddSystem(std::make_unique<Brawlvane::AutoplayBot>(settings));
    engine->Run(60);
    ASSERT_NE(bv::SceneObject::FindObjectOfType<UIManager>(), nullptr) << "the level read its balance";
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Any write of the run (a setting, the ads kit's keys) lets the next flush open the store.
    bv::Prefs::SetString("LateOpenProbe", "x");
    engine->Run(1);
    ASSERT_TRUE(bv::Prefs::Saving()) << "the store opened during the level";

    bv::Ref<UIManager> ui;
    ASSERT_TRUE(FramesUntil(
        [&] {
            ui = bv::SceneObject::FindObjectOfType<UIManager>();
            return bot->attempt().outcome != Brawlvane::AutoplayOutcome::None;
        },
        Brawlvane::kAutoplayFrameCap));
    ASSERT_EQ(bot->attempt().outcome, Brawlvane::AutoplayOutcome::Complete);
    const int collected = bot->attempt().coins;
    EXPECT_GT(collected, 0);
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 5000 + collected);
    EXPECT_EQ(TextOf("UI/LevelComplete/Panel/Total/Value"), std::to_string(5000 + collected));
    bv::Prefs::Close();
    ASSERT_TRUE(bv::Prefs::Open(path));
    EXPECT_EQ(CacheUtils::GetInt(CacheUtils::KeyCoins), 5000 + collected) << "stored as shown";
    bv::Prefs::SetLateOpenMerge(nullptr);
    bv::Prefs::SetRetryTimingForTest(1500, 1000);
}

}  // namespace
