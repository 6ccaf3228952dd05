// Network adapters against the sandboxed SDKs: AdMob's reload back-off, banners that stay hidden, the
// networks' own reward rules, blank identifiers, and networks that repeat or reorder their events.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/KitRandom.h"
#include "ads/MobileAdsSDKManager.h"
#include "ads/adapters/AdmobManager.h"
#include "ads/adapters/FacebookAdsManager.h"
#include "ads/adapters/IronsourceAdsManager.h"
#include "ads/adapters/UnityAdsManager.h"
#include "ads/adapters/VungleAdsManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "platform/sandbox/SandboxAds.h"

namespace {

using namespace Brawlvane::Ads;
namespace Sb = Brawlvane::Sandbox;

// The sandboxed SDKs follow a script per network and format, which a test sets before it makes the
// adapter, because the first load starts without being asked for. The stats count what the adapter
// really requested.
class Adapters : public bvtest::MediationTest {
protected:
    Sb::Script& Script(Sb::Network n, Sb::Format f) { return Sb::SandboxAds::Get().script(n, f); }
    Sb::Stats& Stats(Sb::Network n, Sb::Format f) { return Sb::SandboxAds::Get().stats(n, f); }

    std::unique_ptr<IAdsManager> Make(AdvertiserType type) {
        // The identifiers stand in the order banner, interstitial, rewarded, app. Ironsource gets
        // an entry of its own below, with just the app key.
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
    /// What one rewarded show said: "r<ok><type><amount>" for the reward, "c<ok><got>" for the close.
    std::vector<std::string> Rewarded(IAdsManager& a) {
        std::vector<std::string> said;
        // The first load needs a few frames to be answered before the video can count as ready.
        Frames(3);
        EXPECT_TRUE(a.RewardLoaded());
        a.ShowReward(
            [&](bool ok, bool got) { said.push_back("c" + std::to_string(ok) + std::to_string(got)); },
            [&](bool ok, const std::string& t, double n) {
                // The amount is cut to a whole number and an empty type leaves no gap: "r1coins10"
                // is a successful reward of 10 coins, while "r10" is success, no type and amount
                // 0.
                said.push_back("r" + std::to_string(ok) + t + std::to_string(static_cast<int>(n)));
            });
        // The callbacks write to said by reference, so the show has to end within these frames,
        // before the function returns.
        Frames(5);
        return said;
    }
};

// Each unfilled load triples the wait: 60, 180, 540, then 1620 seconds. A wait counts from the
// load before it and has to be exceeded, not just reached: after the load at 61, second 241 is
// exactly 180 later and still shows 2 loads, and 242 shows the third.
TEST_F(Adapters, AdmobInterstitialReloadBacksOffUntilAnAdLoads) {
    Script(Sb::Network::MobileAds, Sb::Format::Interstitial).fill = false;
    At(0);
    AdmobManager a(Entry(AdvertiserType::Admob, true, 1));
    Frames(2);
    auto loads = [&] { return Stats(Sb::Network::MobileAds, Sb::Format::Interstitial).loads; };
    struct Step {
        float at;
        int loads;
        int limit;
    } steps[] = {{30, 1, 60}, {61, 2, 180}, {241, 2, 180}, {242, 3, 540}, {782, 3, 540}, {783, 4, 1620}};
    for (const auto& s : steps) {
        // The new load and its longer limit are already in place when InterLoaded returns, so both
        // are checked before any frame runs.
        At(s.at);
        EXPECT_FALSE(a.InterLoaded()) << s.at;
        EXPECT_EQ(loads(), s.loads) << s.at;
        EXPECT_EQ(a.inter.reload.total, s.limit) << s.at;
        // Gives a load that has just started time to come back unfilled before the clock moves on.
        Frames(2);
    }
    Script(Sb::Network::MobileAds, Sb::Format::Interstitial).fill = true;
    // One second past the 1620 limit set at 783. The first question still gets a no, since the
    // load has only begun; two frames later the ad is there.
    At(783 + 1621);
    EXPECT_FALSE(a.InterLoaded());
    Frames(2);
    EXPECT_TRUE(a.InterLoaded());
    EXPECT_EQ(a.inter.reload.total, 60);  // a loaded ad resets the limit
}

TEST_F(Adapters, BannerStaysHiddenUntilShown) {
    Pref("DISABLE_BANNER_ADS", "false");
    AdmobManager a(Entry(AdvertiserType::Admob, true, 1));
    Frames(3);
    ASSERT_TRUE(a.BannerLoaded());
    // Loading a banner does not show it: the view exists by now but stays invisible until
    // ShowBanner is called.
    EXPECT_FALSE(a.banner.bannerView->IsVisible());
    EXPECT_TRUE(a.ShowBanner());
    EXPECT_TRUE(a.banner.bannerView->IsVisible());
    a.HideBanner();
    EXPECT_FALSE(a.banner.bannerView->IsVisible());
}

TEST_F(Adapters, DisabledInterstitialIdIsNeverRequested) {
    // The word "disable" stands in the interstitial's place, the second identifier, and switches
    // off that format's requests.
    AdmobManager a(Entry(AdvertiserType::Admob, true, 1, {"b", "disable", "r", "a"}));
    // The later times lie far beyond the first back-off limit of 60 seconds, so a retry would show
    // up in the load count as well.
    for (float t : {0.0f, 100.0f, 10000.0f}) {
        At(t);
        EXPECT_FALSE(a.InterLoaded());
        Frames(2);
    }
    EXPECT_EQ(Stats(Sb::Network::MobileAds, Sb::Format::Interstitial).loads, 0);
    // Empty until the callback runs, which tells a callback that said false from one that was
    // never called. A refused show must do both: return false and report false.
    std::optional<bool> result;
    EXPECT_FALSE(a.ShowInter([&](bool ok) { result = ok; }));
    EXPECT_EQ(result, std::optional<bool>(false));
}

// The same ending means different things per network. A completed video names its coins on Admob
// and Ironsource, but is a bare "r10" on Unity. A skipped one gives no reward call on the first
// two, a failed reward "r00" on Unity, and a full reward on Vungle.
TEST_F(Adapters, EachNetworksRewardRule) {
    struct Case {
        AdvertiserType type;
        Sb::Network net;
        Sb::Ending ending;
        std::vector<std::string> said;
    } cases[] = {
        {AdvertiserType::Admob, Sb::Network::MobileAds, Sb::Ending::Completed, {"r1coins10", "c11"}},
        {AdvertiserType::Admob, Sb::Network::MobileAds, Sb::Ending::Skipped, {"c10"}},
        // The Audience Network pays every closed video, closed early or not.
        {AdvertiserType::Facebook, Sb::Network::Audience, Sb::Ending::ClosedEarly, {"r10", "c11"}},
        {AdvertiserType::Unity, Sb::Network::UnityAds, Sb::Ending::Completed, {"r10", "c11"}},
        {AdvertiserType::Unity, Sb::Network::UnityAds, Sb::Ending::Skipped, {"r00", "c10"}},
        {AdvertiserType::Ironsource, Sb::Network::Ironsource, Sb::Ending::Completed, {"r1coins10", "c11"}},
        {AdvertiserType::Ironsource, Sb::Network::Ironsource, Sb::Ending::Skipped, {"c10"}},
        {AdvertiserType::Vungle, Sb::Network::Vungle, Sb::Ending::Skipped, {"r10", "c11"}},
    };
    for (const auto& c : cases) {
        // Some networks appear twice, so each case overwrites the ending left by the one before,
        // then makes a new adapter.
        Script(c.net, Sb::Format::Rewarded).ending = c.ending;
        auto a = Make(c.type);
        EXPECT_EQ(Rewarded(*a), c.said) << bv::EnumName(c.type) << " " << static_cast<int>(c.ending);
    }
}

TEST_F(Adapters, VungleRewardedPlaysWithItsAlertTexts) {
    VungleAdsManager a(Entry(AdvertiserType::Vungle, true, 1, {"banner", "inter", "reward", "app"}));
    // What the callbacks said does not matter here; the show is needed because it makes the agent
    // record the options it was given.
    Rewarded(a);
    const auto& options = Sb::Vungle::Agent::Get()->lastOptions;
    const Sb::Vungle::Options expected = {
        {"alertTitle", std::string("Vungle Ads!")},
        {"alertText",
         std::string("If the video isn't completed you won't get your reward! Are you sure you want to "
                     "close early?")},
        {"closeText", std::string("Close")},
        {"continueText", std::string("Keep Watching")}};
    EXPECT_EQ(options, expected);
}

TEST_F(Adapters, MisbehavingNetworksStillEndEachRequestOnce) {
    // Paired by index with the networks below: the adapter made from types[i] talks to the SDK
    // scripted under nets[i], so both lists must keep the same order.
    const AdvertiserType types[] = {AdvertiserType::Admob, AdvertiserType::Facebook, AdvertiserType::Unity,
                                    AdvertiserType::Ironsource, AdvertiserType::Vungle};
    const Sb::Network nets[] = {Sb::Network::MobileAds, Sb::Network::Audience, Sb::Network::UnityAds,
                                Sb::Network::Ironsource, Sb::Network::Vungle};
    for (int i = 0; i < 5; ++i) {
        for (auto f : {Sb::Format::Interstitial, Sb::Format::Rewarded}) {
            Script(nets[i], f).duplicateClose = true;
            Script(nets[i], f).rewardAfterClose = true;
        }
        auto a = Make(types[i]);
        Frames(3);
        ASSERT_TRUE(a->InterLoaded()) << bv::EnumName(types[i]);
        int inter = 0;
        EXPECT_TRUE(a->ShowInter([&](bool) { ++inter; }));
        // Long enough for the repeated close to arrive too; checking earlier could miss a second
        // callback.
        Frames(5);
        EXPECT_EQ(inter, 1) << bv::EnumName(types[i]);
        const auto said = Rewarded(*a);
        int closes = 0, rewards = 0;
        // The first letter sorts the entries: 'c' is a close, and anything else can only be a
        // reward.
        for (const auto& s : said) (s[0] == 'c' ? closes : rewards)++;
        EXPECT_EQ(closes, 1) << bv::EnumName(types[i]);
        // A reward that comes after the close may be passed on or dropped, so none or one is
        // accepted, but never two.
        EXPECT_LE(rewards, 1) << bv::EnumName(types[i]);
    }
}

TEST_F(Adapters, FailedShowEndsTheRequestAsFailed) {
    Script(Sb::Network::MobileAds, Sb::Format::Interstitial).failShow = true;
    Script(Sb::Network::MobileAds, Sb::Format::Rewarded).failShow = true;
    AdmobManager a(Entry(AdvertiserType::Admob, true, 1));
    Frames(3);
    std::vector<bool> inter;
    // True means that the request was taken on, not that an ad appeared. The failure arrives
    // later, through the callback.
    EXPECT_TRUE(a.ShowInter([&](bool ok) { inter.push_back(ok); }));
    Frames(3);
    EXPECT_EQ(inter, (std::vector<bool>{false}));
    // Both callbacks still run, each with ok false. "c00" differs from the "c10" of a skipped
    // video, which did show but earned nothing.
    EXPECT_EQ(Rewarded(a), (std::vector<std::string>{"r00", "c00"}));
}

// Every network retries a failed load with the kit's back-off: a network whose first loads fail is
// served again once the limit has passed, not dead until the next launch.
TEST_F(Adapters, EveryNetworkRetriesAFailedLoad) {
    struct Case {
        AdvertiserType type;
        Sb::Network net;
    } cases[] = {{AdvertiserType::Admob, Sb::Network::MobileAds},
                 {AdvertiserType::Facebook, Sb::Network::Audience},
                 {AdvertiserType::Ironsource, Sb::Network::Ironsource},
                 {AdvertiserType::Unity, Sb::Network::UnityAds},
                 {AdvertiserType::Vungle, Sb::Network::Vungle}};
    for (const auto& c : cases) {
        SCOPED_TRACE(bv::EnumName(c.type));
        // Just the first load of each format fails, so the second one succeeds if the adapter ever
        // asks again.
        for (auto f : {Sb::Format::Interstitial, Sb::Format::Rewarded}) Script(c.net, f).failFirstLoads = 1;
        At(0);
        auto a = Make(c.type);
        Frames(3);
        EXPECT_FALSE(a->InterLoaded());
        EXPECT_FALSE(a->RewardLoaded());
        At(30);
        EXPECT_FALSE(a->InterLoaded()) << "not before the limit";
        EXPECT_EQ(Stats(c.net, Sb::Format::Interstitial).loads, 1);
        // One second past the first limit of 60. Asking is what sets off the retry, so both
        // formats are asked here and still say no until the frames below have run.
        At(61);
        EXPECT_FALSE(a->InterLoaded());
        EXPECT_FALSE(a->RewardLoaded());
        Frames(3);
        EXPECT_TRUE(a->InterLoaded());
        EXPECT_TRUE(a->RewardLoaded());
        EXPECT_EQ(Stats(c.net, Sb::Format::Interstitial).loads, 2);
        EXPECT_EQ(Stats(c.net, Sb::Format::Rewarded).loads, 2);
        // The adapter has to go before the engine it was made in. Left to the end of the loop
        // body, it would outlive TearDown and be destroyed in the next fixture.
        a.reset();
        // Gives the next network a fresh engine and fresh counts; the SetUp after the last case is
        // matched by the test's own TearDown.
        TearDown();
        SetUp();
    }
}

// Two entries of one network: ad-object networks get two adapters that each hear their own ads; a
// network with one agent per app takes the first entry and refuses the second with an error.
TEST_F(Adapters, TwoEntriesOfOneNetwork) {
    AddSettings({Entry(AdvertiserType::Admob, true, 1, {"b1", "i1", "r1", "a"}),
                 Entry(AdvertiserType::Admob, true, 2, {"b2", "i2", "r2", "a"}),
                 Entry(AdvertiserType::Ironsource, true, 3, {"key-1"}),
                 Entry(AdvertiserType::Ironsource, true, 4, {"key-2"})});
    // Has to exist before InitSDK, which is where the refusal is logged.
    bv::LogCapture log;
    Brawlvane::Ads::MobileAdsSDKManager::InitSDK(nullptr, false);
    auto& list = Manager::Instance()->AdsManagerList();
    // Four entries give three adapters: the two Admob ones, then the Ironsource entry with
    // "key-1".
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(log.Count("is a second Ironsource entry, refused", bv::LogLevel::Error), 1);
    Frames(3);
    std::vector<int> closed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(list[i]->InterLoaded()) << i;
        // The index is captured by value, so each callback records the adapter it was given to, or
        // -1 for a failed show. A close delivered to the wrong adapter would break the order 0, 1,
        // 2.
        EXPECT_TRUE(list[i]->ShowInter([&closed, i](bool ok) { closed.push_back(ok ? i : -1); }));
        Frames(5);
    }
    EXPECT_EQ(closed, (std::vector<int>{0, 1, 2}));
    // Both adapters share one list of requested identifiers, in the order of their entries.
    EXPECT_EQ(Stats(Sb::Network::MobileAds, Sb::Format::Interstitial).loadIds[0], "i1");
    EXPECT_EQ(Stats(Sb::Network::MobileAds, Sb::Format::Interstitial).loadIds[1], "i2");
}

// The weighted pick draws from the kit's sequence, seeded by the engine's seed.
TEST_F(Adapters, ASeededRunIsServedTheSameWayEveryTime) {
    auto draws = [](std::uint32_t seed) {
        bv::Random::InitState(seed);
        // Restarts the kit's sequence from the seed just set; without it, a second run would carry
        // on where the first one stopped.
        KitRandom::Reset();
        std::vector<int> out;
        for (int i = 0; i < 32; ++i) out.push_back(KitRandom::Range(0, 99));
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    // The game's own sequence is not disturbed by the kit's draws.
    bv::Random::InitState(7);
    // The number to expect: the first draw after seed 7 with no kit draw in between. The same seed
    // with a kit draw must give it again.
    const int first = bv::Random::Range(0, 1000000);
    bv::Random::InitState(7);
    KitRandom::Reset();
    KitRandom::Range(0, 99);
    EXPECT_EQ(bv::Random::Range(0, 1000000), first);
}

}  // namespace
