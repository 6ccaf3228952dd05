// Kit start-up: adapters made in weight order from the enabled entries, and the launch component that
// starts the kit, analytics, push and the tracking prompt, against a configuration served on loopback.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/AdsTest.h"
#include "ads/CheckUpdate.h"
#include "ads/MobileAdsSDKManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "engine/core/Log.h"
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
    // Kit logging stays off without a file that says otherwise; the raw flag is still reported, as an
    // information line: a normal start-up writes no error.
    EXPECT_FALSE(log.Contains("========InitSDK Callback done============="));
    EXPECT_EQ(log.Count("Google false", bv::LogLevel::Info), 1);
}

}  // namespace
