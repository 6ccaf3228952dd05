// Analytics: the kit's events reach the AppMetrica and Facebook clients, and from them the JSONL sink.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "ads/AdsKitState.h"
#include "ads/BaseMobileAdsSDKManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Analytics.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/FacebookClient.h"
#include "platform/analytics/MetricaClient.h"

namespace {

using namespace Brawlvane;
using nlohmann::json;

// Runs the kit's events through both analytics clients and reads the result back from a sink
// opened on ":memory:", where each written line is one JSON object. The sink, the Facebook state
// and the kit's logger switch are all static, so they outlive a test: SetUp puts them in a known
// state after the engine is up, and TearDown undoes this in reverse before the engine goes. Tests
// send an event, either straight to a listener or by way of the ads manager, then compare the
// parsed lines in the order they were written.
class Analytics : public bvtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsSink::Open(":memory:");
        FacebookSdk::FB::Reset();
        Ads::AdsKitState::loggerEnabled = true;
    }
    void TearDown() override {
        Ads::AdsKitState::loggerEnabled = false;
        FacebookSdk::FB::Reset();
        AnalyticsSink::Close();
        EngineTest::TearDown();
    }
    // Parses the sink's text anew on each call, so a result is a snapshot: events sent later need
    // another call. A line that is not valid JSON throws out of parse and fails the test.
    static std::vector<json> Lines() {
        std::vector<json> out;
        for (const auto& l : AnalyticsSink::Lines()) out.push_back(json::parse(l));
        return out;
    }
};

constexpr const char* kKey = "5d2a9c41-7e3b-4f08-9a6d-0c1b2e3f4a5b";

TEST_F(Analytics, MetricaReportsEachKitEventAsAdsAndSendsAtOnce) {
    MetricaUtils::Init(kKey);
    MetricaUtils::Init(kKey);  // a second set-up keeps the one client
    const auto clients = bv::SceneObject::FindObjectsOfType<Metrica::AppMetrica>();
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0]->gameObject()->name(), "AppMetrica");
    EXPECT_TRUE(clients[0]->activated());

    // Called on a listener directly, so one call gives one "Ads" line however many listeners are
    // registered. The kit's event name travels as the "action" parameter and not as the event
    // name.
    AnalyticListenner().LogEvent("SuccessInter", "TotalInterAds: 2 - AdsType: Admob");
    // Nothing left in the client's buffer means the event was sent within LogEvent itself, with no
    // frame run in between.
    EXPECT_EQ(clients[0]->buffered(), 0u);
    const auto lines = Lines();
    // Two set-ups and one event give two lines, so the second Init wrote no second "activate".
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "activate");
    EXPECT_EQ(lines[1]["service"], "AppMetrica");
    EXPECT_EQ(lines[1]["event"], "Ads");
    EXPECT_EQ(lines[1]["parameters"]["action"], "SuccessInter");
    EXPECT_EQ(lines[1]["parameters"]["message"], "TotalInterAds: 2 - AdsType: Admob");

    // Both registrations listen: a failed rewarded request reaches the client twice.
    AnalyticsSink::ClearLines();
    // With no callbacks and no ad shown, the request ends as a failure inside the call, so the
    // lines can be read at once.
    Ads::BaseMobileAdsSDKManager::Instance()->ShowRewardedVideo(nullptr, nullptr, false);
    const auto told = Lines();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0]["parameters"]["action"], "FailedReward");
    EXPECT_EQ(told[0]["parameters"]["message"], "TotalRewardAds: 0");
}

// The refused keys are the good one changed in one place each: nothing at all, one digit short at
// the end, a letter where the first hyphen belongs, and a first character that is not a hex digit.
// Length, separators and digits are thus each checked.
TEST_F(Analytics, MetricaRefusesAMalformedKeyAndDropsEvents) {
    EXPECT_TRUE(Metrica::AppMetrica::IsApiKey(kKey));
    for (const char* bad : {"", "5d2a9c41-7e3b-4f08-9a6d-0c1b2e3f4a5", "5d2a9c41x7e3b-4f08-9a6d-0c1b2e3f4a5b",
                            "zd2a9c41-7e3b-4f08-9a6d-0c1b2e3f4a5b"})
        EXPECT_FALSE(Metrica::AppMetrica::IsApiKey(bad)) << bad;
    // A refused key leaves no trace in the sink: neither an "activate" line nor the event that
    // follows.
    MetricaUtils::Init("not-a-key");
    AnalyticListenner().LogEvent("SuccessInter", "m");
    EXPECT_TRUE(AnalyticsSink::Lines().empty());
}

TEST_F(Analytics, FacebookDropsEventsUntilInitialisedThenLogsAppEvents) {
    // The capture has to exist before Init, since both the early warning and the later failure are
    // looked up in it.
    bv::LogCapture log;
    FacebookAnalyticUtils::Init();  // the fixture settings asset has no app identity: init fails
    FacebookAnalyticUtils::FaceBookAnalyticListenner listener;
    listener.LogEvent("SuccessReward", "early");
    EXPECT_TRUE(log.Contains(" Facebook SDK not ready"));
    // The outcome of Init is looked for after frames have run; the event above was sent before
    // that and is dropped, not kept for later.
    Frames(2);
    EXPECT_FALSE(FacebookSdk::FB::IsInitialized());
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));

    bool done = false;
    FacebookSdk::FB::Init(
        "100000000000001", [&] { done = true; }, [](bool) {});
    Frames(2);
    ASSERT_TRUE(done);
    FacebookAnalyticUtils::Init();  // initialised now: activates the app at once
    listener.LogEvent("SuccessReward", "TotalRewardAds: 1 - AdsType: Unity");
    const auto lines = Lines();
    // Guards the size() - 2 below, which would wrap round on an unsigned size if fewer than two
    // lines had arrived.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2]["event"], "activateApp");
    const json& e = lines.back();
    EXPECT_EQ(e["service"], "Facebook");
    EXPECT_EQ(e["event"], "SuccessReward");
    // An event logged without a value still carries the field, written as null.
    EXPECT_TRUE(e["valueToSum"].is_null());
    EXPECT_EQ(e["parameters"]["fb_content_id"], "SuccessReward");
    EXPECT_EQ(e["parameters"]["fb_description"], "TotalRewardAds: 1 - AdsType: Unity");
}

}  // namespace
