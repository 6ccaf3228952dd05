// Kit start-up: adapters made in weight order from the enabled entries, and the launch component that
// starts the kit, analytics, push and the tracking prompt, against a configuration served on loopback.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/AdsTest.h"
#include "ads/CheckUpdate.h"
#include "ads/Consent.h"
#include "ads/MobileAdsSDKManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "ads/adapters/PlaceholderAdapter.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/LoopbackServer.h"
#include "platform/Screen.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/MetricaClient.h"
#include "platform/sandbox/SandboxPush.h"
#include "platform/sandbox/SandboxTracking.h"

namespace {

using namespace Brawlvane::Ads;
namespace Sb = Brawlvane::Sandbox;
using LaunchComponent = Brawlvane::Ads::AdsTest;  // the fixture base shares its name

class KitStartup : public bvtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        Sb::Push::Reset();
        Brawlvane::AnalyticsSink::Open(":memory:");
    }
    void TearDown() override {
        engine.reset();
        server.Stop();
        Brawlvane::AnalyticsSink::Close();
        Sb::Push::Reset();
        MediationTest::TearDown();
    }
    std::vector<AdvertiserType> Adapters() {
        std::vector<AdvertiserType> out;
        for (auto& a : Manager::Instance()->AdsManagerList()) out.push_back(a->IsAdsType());
        return out;
    }
    /// Starts the launch component and steps frames until its on-init ran.
    std::optional<bool> Launch() {
        std::optional<bool> result;
        LaunchComponent* t = LaunchComponent::AtLaunch();
        t->onInitDone = [&](bool ok) { result = ok; };
        EXPECT_TRUE(bvtest::FramesUntil(
            *engine, [&] { return result.has_value(); }, 10.0));
        return result;
    }

    bvtest::LoopbackServer server;
};

TEST_F(KitStartup, AdaptersFollowTheSortedEnabledEntries) {
    AddSettings({Entry(AdvertiserType::Admob, true, 5), Entry(AdvertiserType::Facebook, true, 1),
                 Entry(AdvertiserType::Unity, false, 3), Entry(AdvertiserType::Heyzap, true, 2)});
    bv::LogCapture log;
    std::optional<bool> done;
    MobileAdsSDKManager::InitSDK([&](bool ok) { done = ok; }, true);
    ASSERT_TRUE(done.value_or(false));
    // Missing networks are appended with weight 0 and sort first: Ironsource, AdColony, Vungle,
    // Chartboost, AppLovin take positions 0..4.
    EXPECT_EQ(Adapters(), (std::vector{AdvertiserType::Facebook, AdvertiserType::Admob}));
    EXPECT_TRUE(log.Contains("=================== AdsSDK 5 add FacebookAds ==================="));
    EXPECT_TRUE(log.Contains("=================== AdsSDK 8 add AdmobAds ==================="));
    EXPECT_TRUE(log.Contains("AdsSDK add Heyzap. But ads not implement."));

    // A second start is refused and makes no more adapters.
    MobileAdsSDKManager::InitSDK(true);
    EXPECT_EQ(Adapters().size(), 2u);
}

TEST_F(KitStartup, LaunchStartsKitAnalyticsPushAndPrompt) {
    server.Serve("/config", "DEBUG=true\nTIME_ADS=30\n");
    server.Start();
    AdSettings* settings = AddSettings({Entry(AdvertiserType::Ironsource, true, 1, {"app-key"})});
    settings->pushAppId = "b7e1c2d3-4a5f-4e6b-8c7d-9e0f1a2b3c4d";
    settings->metricaApiKey = "5d2a9c41-7e3b-4f08-9a6d-0c1b2e3f4a5b";
    CheckUpdate::SetConfigUrlOverride(server.Url("/config"));
    const int prompts = Sb::Vungle::TrackingRequests();
    bv::LogCapture log;

    ASSERT_EQ(Launch(), std::optional<bool>(true));
    EXPECT_EQ(Sb::Vungle::TrackingRequests(), prompts + 1);
    EXPECT_TRUE(Brawlvane::Screen::neverSleep());
    EXPECT_TRUE(Sb::Push::Initialized());
    EXPECT_EQ(Sb::Push::AppId(), settings->pushAppId);
    ASSERT_NE(Brawlvane::Metrica::AppMetrica::Instance(), nullptr);
    EXPECT_TRUE(Brawlvane::Metrica::AppMetrica::Instance()->activated());

    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].path, "/config");
    // The file turned kit logging on: the start-up lines appear.
    EXPECT_TRUE(log.Contains("========InitSDK Callback done============="));
    EXPECT_EQ(log.Count("Google true", bv::LogLevel::Info), 1);
    EXPECT_TRUE(log.Contains("ads kit: start-up, configuration address " + server.Url("/config")));
    EXPECT_EQ(log.Count("ads kit: initialised with 1 networks, configuration applied (2 keys)"), 1);
    auto* is = dynamic_cast<IronsourceAdsManager*>(Manager::Instance()->AdsManagerList().at(0).get());
    ASSERT_NE(is, nullptr);
    EXPECT_TRUE(is->adaptersDebug);

    // An opened notification only writes the error line.
    EXPECT_TRUE(Sb::Push::DeliverOpened({"n-1", "Come back", "", {}}));
    EXPECT_TRUE(log.Contains("Push notification opened: n-1"));

    // The analytics listeners hear the kit's events.
    Brawlvane::AnalyticsSink::ClearLines();
    Manager::Instance()->ShowRewardedVideo(nullptr, nullptr, false);
    ASSERT_FALSE(Brawlvane::AnalyticsSink::Lines().empty());
    EXPECT_NE(Brawlvane::AnalyticsSink::Lines()[0].find("Reward"), std::string::npos);

    // One start-up per launch: asking again finds the same component.
    LaunchComponent* again = LaunchComponent::AtLaunch();
    EXPECT_EQ(bv::SceneObject::FindObjectsOfType<LaunchComponent>().size(), 1u);
    EXPECT_EQ(again->gameObject()->name(), "AdsTest");
}

TEST_F(KitStartup, FailedConfigurationStillCreatesAdapters) {
    AddSettings({Entry(AdvertiserType::Admob, true, 1)});
    CheckUpdate::SetConfigUrlOverride("http://127.0.0.1:1/config");  // nothing listens there
    bv::LogCapture log;
    ASSERT_EQ(Launch(), std::optional<bool>(false));
    EXPECT_EQ(Adapters(), (std::vector{AdvertiserType::Admob}));
    EXPECT_EQ(log.Count("ads kit: initialised with 1 networks, configuration request failed: "), 1);
    EXPECT_FALSE(log.Contains("applied"));
    // Kit logging stays off without a file that says otherwise; the raw flag is still reported, as an
    // information line: a normal start-up writes no error.
    EXPECT_FALSE(log.Contains("========InitSDK Callback done============="));
    EXPECT_EQ(log.Count("Google false", bv::LogLevel::Info), 1);
}

TEST_F(KitStartup, WithoutAnAddressNothingIsRequestedAndTheLineSaysSo) {
    AddSettings({Entry(AdvertiserType::Admob, true, 1)});
    CheckUpdate::SetConfigUrlOverride("");
    bv::LogCapture log;
    ASSERT_EQ(Launch(), std::optional<bool>(true));
    EXPECT_EQ(log.Count("ads kit: initialised with 1 networks, configuration not requested (no address)"), 1);
    EXPECT_FALSE(log.Contains("applied"));
}

// What the player answered reaches every network's SDK before it loads anything, placeholders included;
// until the player answers, and whenever the audience is child-directed or opted out of data sharing,
// every filled ad is contextual.
TEST_F(KitStartup, PrivacyReachesEveryNetworkBeforeItsFirstLoad) {
    using N = Sb::Network;
    const N networks[] = {N::MobileAds, N::Audience, N::Ironsource, N::UnityAds, N::Vungle};
    struct Case {
        const char* name;
        int answer;  // -1: the consent screen was never answered
        bool buildAllows;
        bool childDirected;
        bool vungleEntryChild;  // one network's own entry says child-directed
        bool doNotSell;
        bool personalised;  // expected for the other networks
    };
    const Case cases[] = {
        {"fresh store, never answered", -1, true, false, false, false, false},
        {"accepted", 1, true, false, false, false, true},
        {"declined", 0, true, false, false, false, false},
        {"accepted, child-directed game", 1, true, true, false, false, false},
        {"accepted, one network child-directed", 1, true, false, true, false, true},
        {"accepted, do not sell or share", 1, true, false, false, true, false},
        {"accepted, a build that never personalises", 1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CheckUpdate::SetConfigUrlOverride("");
        AdvertiserSettings vungle =
            Entry(AdvertiserType::Vungle, true, 5, {"banner", "inter", "reward", "app"});
        vungle.directedForChildren = c.vungleEntryChild;
        AdSettings* settings = AddSettings({
            Entry(AdvertiserType::Admob, true, 1, {"banner", "inter", "reward", "app"}),
            Entry(AdvertiserType::Facebook, true, 2, {"banner", "inter", "reward", "device"}),
            Entry(AdvertiserType::Ironsource, true, 3, {"app-key"}),
            Entry(AdvertiserType::Unity, true, 4, {"banner", "inter", "reward", "game"}),
            vungle,
            Entry(AdvertiserType::AdColony, true, 6),
        });
        settings->hasUserConsent = c.buildAllows;
        settings->childDirected = c.childDirected;
        // Answered before the kit starts, as the consent screen of a first launch does.
        if (c.answer >= 0) Manager::Instance()->SetPrivacy(c.answer == 1, false);
        if (c.doNotSell) Manager::Instance()->SetDoNotSell(true);
        ASSERT_EQ(Launch(), std::optional<bool>(true));
        ASSERT_EQ(Adapters().size(), 6u);
        Frames(10);
        for (N n : networks) {
            const bool expected = c.personalised && !(n == N::Vungle && c.vungleEntryChild);
            SCOPED_TRACE(static_cast<int>(n));
            Sb::SandboxAds& sandbox = Sb::SandboxAds::Get();
            EXPECT_EQ(sandbox.privacy(n).Personalised(), expected);
            const Sb::Stats& st = sandbox.stats(n, Sb::Format::Interstitial);
            EXPECT_GT(st.personalised + st.nonPersonalised, 0) << "the network filled an interstitial";
            // Every fill, the first included, followed what the network had been told.
            EXPECT_EQ(expected ? st.nonPersonalised : st.personalised, 0);
        }
        auto* placeholder = dynamic_cast<PlaceholderAdapter<AdvertiserType::AdColony>*>(
            Manager::Instance()->AdsManagerList().back().get());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->privacy.Personalised(), c.personalised);
    }
    // Declining later reaches the live networks at once, and the answer is kept.
    Manager::Instance()->SetPrivacy(false, false);
    for (N n : networks) EXPECT_FALSE(Sb::SandboxAds::Get().privacy(n).Personalised());
    EXPECT_EQ(Consent::Answer(), ConsentAnswer::Declined);
}

}  // namespace
