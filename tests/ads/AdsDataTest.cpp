// What a studio reads from the kit: one impression event per shown ad with the value from the network's
// paid event, each load's fill and latency per network, and the frequency cap per format.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/adapters/AdmobManager.h"
#include "ads/adapters/FacebookAdsManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "ads/adapters/UnityAdsManager.h"
#include "ads/adapters/VungleAdsManager.h"
#include "engine/core/SceneObject.h"
#include "platform/sandbox/SandboxAds.h"

namespace {

using namespace Brawlvane::Ads;
namespace Sb = Brawlvane::Sandbox;

class AdsData : public bvtest::MediationTest {
protected:
    std::unique_ptr<IAdsManager> Make(AdvertiserType type) {
        // These names come back as the placements in the impression events. Ironsource gets just
        // an app key, so its events carry the fixed names "interstitial" and "rewardedvideo"
        // instead.
        const AdvertiserSettings e = Entry(type, true, 1, {"banner", "inter", "reward", "app"});
        switch (type) {
            case AdvertiserType::Admob:
                return std::make_unique<AdmobManager>(e);
            case AdvertiserType::Facebook:
                return std::make_unique<FacebookAdsManager>(bv::SceneObject::Create("host"), e);
            case AdvertiserType::Ironsource:
                return std::make_unique<IronsourceAdsManager>(Entry(type, true, 1, {"app-key"}));
            case AdvertiserType::Unity:
                return std::make_unique<UnityAdsManager>(e, true);
            default:
                return std::make_unique<VungleAdsManager>(e);
        }
    }
    // Events are kept as "action|text". The bar is part of the match, so an action whose name
    // merely begins the same way is not taken, and the result is the text after it:
    // "AdFill|network: X" gives "network: X".
    std::vector<std::string> Events(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& e : events->events)
            if (e.rfind(action + "|", 0) == 0) out.push_back(e.substr(action.size() + 1));
        return out;
    }
};

TEST_F(AdsData, EachNetworkReportsImpressionsFillsAndLatency) {
    struct Case {
        AdvertiserType type;
        Sb::Network net;
        const char* interPlacement;
        const char* rewardPlacement;
    } cases[] = {{AdvertiserType::Admob, Sb::Network::MobileAds, "inter", "reward"},
                 {AdvertiserType::Facebook, Sb::Network::Audience, "inter", "reward"},
                 {AdvertiserType::Ironsource, Sb::Network::Ironsource, "interstitial", "rewardedvideo"},
                 {AdvertiserType::Unity, Sb::Network::UnityAds, "inter", "reward"},
                 {AdvertiserType::Vungle, Sb::Network::Vungle, "inter", "reward"}};
    for (const auto& c : cases) {
        const std::string name = bv::EnumName(c.type);
        SCOPED_TRACE(name);
        Pref("TIME_ADS", "0");
        Manager* m = Init();
        auto& inter = Sb::SandboxAds::Get().script(c.net, Sb::Format::Interstitial);
        // The half second makes the latency measurable: the fill reported below must take at least
        // 500 ms, with less than 100 ms on top for the frames around it.
        inter.loadDelay = {1, 0.5f};
        inter.paid = {2500, "EUR", "precise"};
        // The rewarded video's first load fails while the interstitial's succeeds, so one run
        // yields both a fill and a no-fill event.
        Sb::SandboxAds::Get().script(c.net, Sb::Format::Rewarded).failFirstLoads = 1;
        m->AdsManagerList().push_back(Make(c.type));
        ASSERT_TRUE(FramesUntil([&] { return m->InterstitialIsReady(); }));
        const auto fills = Events("AdFill");
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].rfind("network: " + name + " - format: Interstitial - latencyMs: ", 0), 0u)
            << fills[0];
        // The latency is the last word of the text, so the number starts right after the last
        // space.
        const int ms = std::stoi(fills[0].substr(fills[0].rfind(' ') + 1));
        EXPECT_GE(ms, 500);
        EXPECT_LT(ms, 600);
        // Exactly one entry: the failed load waits for its back-off and is not repeated in the
        // meantime.
        EXPECT_EQ(Events("AdNoFill"),
                  (std::vector<std::string>{"network: " + name + " - format: Rewarded - latencyMs: 17"}));

        m->ActionInter(nullptr);
        Frames(10);
        // The value, currency and precision are those scripted above, passed on unchanged.
        EXPECT_EQ(Events("AdImpression"),
                  (std::vector<std::string>{"network: " + name +
                                            " - format: Interstitial - placement: " + c.interPlacement +
                                            " - valueMicros: 2500 - currency: EUR - precision: precise"}));
        At(1000);  // past the rewarded video's back-off: it loads and shows
        ASSERT_TRUE(FramesUntil([&] { return m->RewardVideoIsReady(); }));
        m->ActionReward(nullptr);
        Frames(10);
        const auto impressions = Events("AdImpression");
        // The list holds every impression since Init, so the rewarded one is the second. Its
        // format has no scripted payment and reports the sandbox's default value.
        ASSERT_EQ(impressions.size(), 2u);
        EXPECT_EQ(impressions[1], "network: " + name +
                                      " - format: Rewarded - placement: " + c.rewardPlacement +
                                      " - valueMicros: 1500 - currency: USD - precision: estimated");
        // Starts the next network with an empty event list and a new manager; the last SetUp is
        // undone by the test's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(AdsData, FrequencyCapPerFormat) {
    Pref("TIME_ADS", "0");
    // At most two shows in any 60 seconds.
    Pref("CAP_INTER", "2/60");
    Manager* m = Init();
    bvtest::FakeNetwork* net = Add(m);
    std::vector<int> results;
    auto ask = [&](float t) {
        At(t);
        m->ActionInter([&](bool ok) { results.push_back(ok); });
    };
    ask(0);
    ask(10);
    ask(59);  // a third inside the minute: refused
    ask(60);  // the first one has left the window
    ask(61);
    // At 59 the shows at 0 and 10 fill the cap. At 60 the one at 0 is exactly 60 seconds old and
    // no longer counts. At 61 the shows at 10 and 60 fill it again. The refused request at 59 uses
    // up nothing, or the one at 60 would fail too.
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 1, 0}));
    EXPECT_EQ(net->interShows, 3);
    int rewarded = 0;
    // All five come at the same moment, right after an interstitial was refused, and the
    // interstitial cap holds none of them back.
    for (int i = 0; i < 5; ++i) m->ActionReward([&](bool ok, bool) { rewarded += ok; });
    EXPECT_EQ(rewarded, 5) << "the cap is per format";
    // A missing window, a count that is no number, a zero window or a negative count means no cap
    // at all, rather than one that blocks every ad.
    for (const char* unreadable : {"", "2", "x/60", "2/0", "-1/60"}) {
        Pref("CAP_INTER", unreadable);
        EXPECT_FALSE(StorePref::Cap(SupportedAdTypes::Interstitial).Limits()) << unreadable;
    }
}

}  // namespace
