// The mediation manager: gates, house-ad cadence, pickers, event filters, initialisation.
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/AdPicker.h"
#include "ads/AdsKitState.h"
#include "ads/HouseAdsSource.h"
#include "ads/Purchases.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using namespace Brawlvane::Ads;
using bvtest::FakeNetwork;

class Mediation : public bvtest::MediationTest {};

/// A house-ad source that always has a picture and counts its shows.
struct FakeHouse : NoHouseAds {
    bool InterLoaded() override { return loaded; }
    bool ShowInter(AdsEventHandler cb) override {
        // The count lives outside the source because the manager owns the source and the test sees
        // only the counter.
        ++*shows;
        if (cb) cb(true);
        return true;
    }
    bool loaded = true;
    // Filled in by the factory below; ShowInter dereferences it, so a source made any other way
    // needs one too.
    std::shared_ptr<int> shows;
};

// Must be called before Init, since the source is made during start-up. Each source the factory
// makes adds to the same counter.
std::shared_ptr<int> UseFakeHouse() {
    auto shows = std::make_shared<int>(0);
    BaseMobileAdsSDKManager::SetHouseAdsFactory([shows](BaseMobileAdsSDKManager&) {
        auto h = std::make_unique<FakeHouse>();
        h->shows = shows;
        return h;
    });
    return shows;
}

// The default interval is 15 seconds and its end is inclusive: after the show at 0, the requests
// at 5 and 14.9 are refused with false and the one at 15 passes. That also shows that a refused
// request does not restart the interval, or 15 would still be too early.
TEST_F(Mediation, IntervalBetweenInterstitialsAndTheFirstOneIsFree) {
    Manager* m = Init();
    FakeNetwork* net = Add(m);
    // Kit logging is off after the reset, so it is turned on for the refusal line checked below.
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;
    std::vector<bool> results;
    auto ask = [&] { m->ActionInter([&](bool ok) { results.push_back(ok); }); };

    At(0.0f);  // the first of the launch, even at time 0
    ask();
    At(5.0f);
    ask();
    EXPECT_TRUE(log.Contains("AdsManager can't show. Time: 5. Ads will show after: 15 seconds"));
    At(14.9f);
    ask();
    At(15.0f);
    ask();
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(net->interShows, 2);
}

TEST_F(Mediation, HouseAdAfterEveryNNetworkInterstitials) {
    auto houseShows = UseFakeHouse();
    // Two network interstitials are due before each house ad. The requests below are at least 15
    // seconds apart except for the last, which shares its time with the house ad.
    Pref("DFT_ADS_CFG", "2");
    Pref("TIME_ADS", "15");
    Manager* m = Init();
    FakeNetwork* net = Add(m);
    int ok = 0;
    auto ask = [&](float t) {
        At(t);
        m->ActionInter([&](bool s) { ok += s; });
    };

    ask(0);  // network 1
    net->inter = false;
    ask(20);  // no network ready: does not count
    net->inter = true;
    ask(40);  // network 2
    // Three requests so far but only two shown by a network, so the house ad is not due until the
    // next one.
    EXPECT_EQ(*houseShows, 0);
    ask(60);  // house ad; the count starts over
    EXPECT_EQ(*houseShows, 1);
    // The last network ad was at 40, so 20 seconds have passed and the interval is met. Had the
    // house ad counted as a show, this request would be refused.
    ask(60);  // the house ad did not move the interval: a network ad may follow at once
    EXPECT_EQ(net->interShows, 3);
    // Of five requests only the one at 20 fails, which leaves three network shows and one house
    // ad.
    EXPECT_EQ(ok, 4);
    // Three network shows and the failed request at 20.
    EXPECT_EQ(events->events.size(), 4u);  // house ads send no event
}

TEST_F(Mediation, HighLevelHouseAdsTakeEveryInterstitial) {
    auto houseShows = UseFakeHouse();
    Pref("DFT_ADS_HIGHLV_CFG", "TRUE");
    // No interval, so three requests at the same moment can all pass.
    Pref("TIME_ADS", "0");
    Manager* m = Init();
    FakeNetwork* net = Add(m);
    net->inter = false;
    // The only network is not ready, so this answer comes from the house source.
    EXPECT_TRUE(m->InterstitialIsReady());
    for (int i = 0; i < 3; ++i) m->ActionInter(nullptr);
    EXPECT_EQ(*houseShows, 3);
    EXPECT_EQ(net->interShows, 0);
}

TEST_F(Mediation, HouseSourceIsMadeOnlyOnHouseAdPlatforms) {
    auto houseShows = UseFakeHouse();
    // Set before Init, because the platform is looked at when the source would be made. The
    // factory is in place, so the null below is due to the platform alone.
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kWindowsPlayer);
    Manager* m = Init();
    EXPECT_EQ(m->defaultAds(), nullptr);
}

// The weights 1, 0 and 3 add up to a draw out of 4. Draw 0 falls in the first network's share and
// 1 to 3 in the third's, while a weight of 0 has no share and is never picked.
TEST_F(Mediation, PercentWeightsOneZeroThree) {
    Pref("MediationMode", "Percent");
    Manager* m = Init();
    ASSERT_EQ(m->adSettings()->mediationMode, MediationMode::PercentMediation);
    FakeNetwork* a = Add(m, AdvertiserType::Admob, 1);
    FakeNetwork* b = Add(m, AdvertiserType::Unity, 0);
    FakeNetwork* c = Add(m, AdvertiserType::Vungle, 3);
    // Read at request time, so it still works after Init, and it lets the four shows follow each
    // other without waiting.
    Pref("TIME_ADS", "0");
    struct Row {
        int r;
        FakeNetwork* picked;
    };
    for (const Row& row : {Row{0, a}, Row{1, c}, Row{2, c}, Row{3, c}}) {
        SCOPED_TRACE(row.r);
        int total = -1;
        // Replaces the random draw and records the total it was asked for. It refers to locals of
        // this pass, so each pass installs its own before asking.
        m->SetWeightDraw([&](int t) {
            total = t;
            return row.r;
        });
        const int before = row.picked->interShows;
        m->ShowInterstitial(nullptr, false);
        EXPECT_EQ(total, 4);
        EXPECT_EQ(row.picked->interShows, before + 1);
    }
    EXPECT_EQ(b->interShows, 0);

    // All weights 0: nobody is picked, and the request ends with false.
    AdPicker::Adapters zero;
    zero.push_back(std::make_unique<FakeNetwork>(AdvertiserType::Admob, 0));
    // Calls the picker directly: with a total of 0 it must return null even though the draw would
    // give 0 and the network is ready.
    EXPECT_EQ(AdPicker::PickByWeight(zero, SupportedAdTypes::Interstitial, [](int) { return 0; }), nullptr);
}

TEST_F(Mediation, RotationVisitsEveryReadyNetworkInTurn) {
    AdPicker::Adapters list;
    for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<FakeNetwork>());
    PickCursors cursors;
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) {
        IAdsManager* a = AdPicker::PickInOrder(list, SupportedAdTypes::Interstitial, true, cursors);
        // Turns the picked adapter into its position in the list; a null pick would come out as 3.
        got.push_back(static_cast<int>(
            std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == a; }) - list.begin()));
    }
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 0, 1, 2}));

    // Only the first ready: every call returns it, the cursor walks on regardless.
    static_cast<FakeNetwork*>(list[1].get())->inter = false;
    static_cast<FakeNetwork*>(list[2].get())->inter = false;
    // Fresh cursors, so the picks do not depend on where the round above stopped.
    cursors = {};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AdPicker::PickInOrder(list, SupportedAdTypes::Interstitial, true, cursors), list[0].get());

    // None ready: no adapter, and the cursor still advances by one per call.
    static_cast<FakeNetwork*>(list[0].get())->inter = false;
    cursors = {};
    EXPECT_EQ(AdPicker::PickInOrder(list, SupportedAdTypes::Interstitial, true, cursors), nullptr);
    // A fresh cursor stands one before the first adapter, so the first call moves it to 0 and the
    // second to 1, even though neither finds anything.
    EXPECT_EQ(cursors.inter, 0);
    EXPECT_EQ(AdPicker::PickInOrder(list, SupportedAdTypes::Interstitial, true, cursors), nullptr);
    EXPECT_EQ(cursors.inter, 1);
    EXPECT_EQ(AdPicker::PickInOrder(list, SupportedAdTypes::None, false, cursors), nullptr);
}

TEST_F(Mediation, OrderPicksTheFirstReadyAfterSortingByWeight) {
    auto heavy = Entry(AdvertiserType::Admob, true, 5);
    auto light = Entry(AdvertiserType::Unity, true, 1);
    AddSettings({heavy, light});
    // Started directly, because Init would register empty settings of its own.
    Manager::InitSDK("", nullptr, false);
    Manager* m = Manager::Instance();
    ASSERT_GE(m->AdvertiserSettings().size(), 2u);
    // Defaults are appended with weight 0 and sort first; among the configured ones the lighter leads.
    std::vector<AdvertiserType> enabled;
    // Skipping the disabled entries drops the appended defaults and leaves the two configured
    // here, which were given heaviest first and come back lightest first.
    for (auto& e : m->AdvertiserSettings())
        if (e.useSDK) enabled.push_back(e.advertiser);
    EXPECT_EQ(enabled, (std::vector<AdvertiserType>{AdvertiserType::Unity, AdvertiserType::Admob}));

    FakeNetwork* first = Add(m);
    FakeNetwork* second = Add(m);
    // Both fakes weigh 0 and are tried in the order added, so the request has to pass over the
    // first to reach the second.
    first->inter = false;
    m->ActionInter(nullptr);
    EXPECT_EQ(second->interShows, 1);
}

TEST_F(Mediation, RemovedAdsStopInterstitialsAndBannersButNotRewarded) {
    Manager* m = Init();
    FakeNetwork* net = Add(m);
    net->banner = true;
    m->RemoveAds(true);
    EXPECT_TRUE(Purchases::AdsRemoved());
    EXPECT_EQ(net->bannerHides, 1);
    // Drops anything logged so far, so the empty check below speaks for ShowBanner alone.
    events->events.clear();

    m->ShowBanner(false);
    EXPECT_EQ(net->bannerShows, 0);
    EXPECT_TRUE(events->events.empty());
    // Starts at -1 so that a callback never called cannot pass for one called with false.
    int inter = -1;
    m->ActionInter("start", [&](bool ok) { inter = ok; });
    EXPECT_EQ(inter, 0);
    int closed = 0, got = 0;
    // Rewarded ads go on working after ads are removed, and both the close and the reward are
    // reported as usual.
    m->ActionReward([&](bool ok, bool reward) {
        closed += ok;
        got += reward;
    });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(got, 1);

    // The purchase can be undone, and banners then show again without a new start-up.
    m->RemoveAds(false);
    m->ShowBanner(false);
    EXPECT_EQ(net->bannerShows, 1);
}

TEST_F(Mediation, MinimumLevelGatesInterstitials) {
    Manager* m = Init();
    Add(m);
    struct Row {
        const char* need;
        const char* current;
        bool shows;
    };
    // The current level must be at least the needed one, so 3 against 3 passes and 2 does not.
    // Text that is not a number does not reach level 3 and is refused.
    for (const Row& r : {Row{"0", "0", true}, Row{"-1", "0", true}, Row{"3", "2", false}, Row{"3", "3", true},
                         Row{"3", "junk", false}}) {
        SCOPED_TRACE(std::string(r.need) + "/" + r.current);
        // Both values are read on each check, so changing them needs no new start-up.
        Pref("LEVEL_ADS", r.need);
        Pref("CURRENT_LEVEL", r.current);
        EXPECT_EQ(m->CanShowAds(), r.shows);
    }
}

TEST_F(Mediation, EventFilters) {
    Pref("TIME_ADS", "0");
    Manager* m = Init();
    FakeNetwork* net = Add(m);
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;
    // The preference is a comma-separated list of the events that may show an ad, with blanks
    // around the names ignored.
    Pref("EVA_INTER", " start, restart ");
    Pref("EVA_REWARD", "next");
    struct Row {
        const char* event;
        bool shows;
    };
    // Only "next" is missing from the interstitial list. The empty name passes although the list
    // is set: a request without an event name is not filtered.
    for (const Row& r : {Row{"next", false}, Row{"start", true}, Row{"restart", true}, Row{"", true}}) {
        SCOPED_TRACE(r.event);
        // -1 matches neither answer, so a request that never called back fails the check.
        int result = -1;
        m->ActionInter(r.event, [&](bool ok) { result = ok; });
        EXPECT_EQ(result, r.shows);
    }
    EXPECT_TRUE(log.Contains("AdsManager disable show Inter ads - eventName: next - loc: start, restart"));
    EXPECT_TRUE(log.Contains("AdsManager disable show inter "));

    std::vector<std::string> order;
    m->ActionReward(
        "start",
        [&](bool ok, bool got) { order.push_back("close " + std::to_string(ok) + std::to_string(got)); },
        [&](bool ok, const std::string&, double) { order.push_back("reward " + std::to_string(ok)); });
    // A filtered rewarded request still ends in both callbacks, the close first and then the
    // reward, and no network is asked.
    EXPECT_EQ(order, (std::vector<std::string>{"close 00", "reward 0"}));
    EXPECT_EQ(net->rewardShows, 0);
    m->ActionReward(nullptr);  // no event name: never filtered
    EXPECT_EQ(net->rewardShows, 1);
}

TEST_F(Mediation, SecondInitIsRefusedWithoutItsCallback) {
    AddSettings();
    int calls = 0;
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;
    // The sums tell the outcomes apart: 1 for a first start that succeeded, 100 for one that
    // failed and 10 for a call from the second. A total of 1 therefore means one success and
    // silence from the second.
    Manager::InitSDK(
        "", [&](bool ok) { calls += ok ? 1 : 100; }, true);
    Manager::InitSDK(
        "", [&](bool) { calls += 10; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("AdsSDK is Initialized......"), 1);
    EXPECT_EQ(KitPrefs::GetString("PLAYED", ""), "1");
}

TEST_F(Mediation, SecondInitWhileTheFirstIsFetchingIsRefused) {
    AddSettings();
    int first = -1, second = 0;
    // Nothing listens on port 1: the request fails on a later frame.
    Manager::InitSDK(
        "http://127.0.0.1:1/config.txt", [&](bool ok) { first = ok; }, false);
    // The first start is still waiting for its download here, so the refusal cannot depend on
    // start-up having finished.
    Manager::InitSDK(
        "http://127.0.0.1:1/config.txt", [&](bool) { ++second; }, false);
    // Stops at the first answer, and after 600 frames in any case, so a lost callback fails the
    // check instead of hanging the run.
    for (int i = 0; i < 600 && first == -1; ++i) Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // A failed download is reported as false, but the kit counts as started all the same.
    EXPECT_TRUE(Manager::Instance()->isInitialized());
    EXPECT_EQ(KitPrefs::GetString("PLAYED", ""), "1");
}

TEST_F(Mediation, InstanceIsOneSurvivingObject) {
    Manager* m = Manager::Instance();
    EXPECT_EQ(m->gameObject()->name(), "MobilesAdsManager");
    // The first call made the object; asking again must not make a second one.
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(m->gameObject()->scene(), &engine->persistentScene());
}

// A manager already in the scene is adopted instead of a new one being made. It sits on a child,
// so the whole tree has to move: the root is what lands in the persistent scene, and replacing the
// active scene then leaves the manager alive.
TEST_F(Mediation, ManagerPlacedInASceneSurvivesItsLoad) {
    bv::SceneObject* root = bv::SceneObject::Create("Services");
    bv::SceneObject* child = bv::SceneObject::Create("Ads");
    child->transform()->SetParent(root->transform(), false);
    Manager* placed = child->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(root->scene(), &engine->persistentScene());
    engine->ReplaceActiveScene("Next");
    EXPECT_EQ(Manager::Instance(), placed);
}

TEST_F(Mediation, EveryRequestEndsInItsCallbackOnce) {
    Manager* m = Init();
    // Before any adapter exists, rewarded requests are refused through both callbacks.
    Manager* fresh = m;
    int closes = 0, rewards = 0;
    // A refusal adds 1 and a success 100, so a count of 1 means exactly one refusal and no
    // success.
    fresh->ActionReward(
        "", [&](bool ok, bool) { closes += ok ? 100 : 1; },
        [&](bool ok, const std::string&, double) { rewards += ok ? 100 : 1; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);

    // A network that answers twice, or refuses without answering, is heard once.
    struct Noisy : FakeNetwork {
        bool answer = true;
        // Either answers twice or returns false without touching the callback. The manager has to
        // swallow the repeat in the first case and supply the missing false in the second.
        bool ShowInter(AdsEventHandler cb) override {
            if (answer) {
                cb(true);
                cb(true);
                return true;
            }
            return false;
        }
        // Closes before paying and then closes again, the reverse of what FakeNetwork does.
        bool ShowReward(RewardEventCloseHandler cb, RewardEventHandler rcb) override {
            cb(true, true);
            rcb(true, "late", 1);
            cb(true, true);
            return true;
        }
    };
    auto noisy = std::make_unique<Noisy>();
    // Kept so the answer can be switched after the manager has taken ownership.
    Noisy* n = noisy.get();
    m->AdsManagerList().push_back(std::move(noisy));
    Pref("TIME_ADS", "0");
    std::vector<bool> results;
    m->ActionInter([&](bool ok) { results.push_back(ok); });
    n->answer = false;
    m->ActionInter([&](bool ok) { results.push_back(ok); });
    // One entry per request: the doubled true is heard once, and the silent refusal arrives as
    // false.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // A picked network that could not show is reported as a failed show.
    EXPECT_EQ(events->events.back(), "FailedInter|TotalInterAds: 1 - AdsType: Admob");

    // A reward right after the close is paid once, and the close then says so.
    closes = rewards = 0;
    bool got = false;
    m->ActionReward(
        "",
        [&](bool, bool reward) {
            ++closes;
            got = reward;
        },
        [&](bool ok, const std::string&, double) { rewards += ok; });
    // Gives a delayed or repeated callback time to arrive before the calls are counted.
    Frames(200);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(got);
}

// No network is added, so the three requests fail and each sends one event with a total of 0.
TEST_F(Mediation, AnalyticsEventsAndBannerWithDefaults) {
    Manager* m = Init();
    m->ShowBanner(false);
    m->ActionInter(nullptr);
    m->ActionReward(nullptr);
    EXPECT_FALSE(m->BannerIsReady());
    EXPECT_EQ(events->events,
              (std::vector<std::string>{"FailedBaner|TotalBannerAds: 0", "FailedInter|TotalInterAds: 0",
                                        "FailedReward|TotalRewardAds: 0"}));
    m->removeAnalyticListener(events);
    // A failed request would add a fourth event if the listener were still attached.
    m->ActionInter(nullptr);
    EXPECT_EQ(events->events.size(), 3u);
}

TEST_F(Mediation, EditorShowsNothingAndReportsSuccess) {
    // Overrides the Android code set by the fixture and has to come before the requests. No
    // network is added, so the successes below can come only from the editor shortcut.
    Brawlvane::AppInfo::SetPlatformCode(Brawlvane::AppInfo::kLinuxEditor);
    Manager* m = Init();
    int inter = -1, closes = 0, rewards = 0;
    m->ActionInter([&](bool ok) { inter = ok; });
    m->ActionReward(
        "", [&](bool ok, bool got) { closes += ok && got; },
        [&](bool ok, const std::string&, double) { rewards += ok; });
    EXPECT_EQ(inter, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 1);
    int again = -1;
    // The clock has not been moved since the first show, so this request falls inside the interval
    // and is refused.
    m->ActionInter([&](bool ok) { again = ok; });  // the interval applies to editor shows too
    EXPECT_EQ(again, 0);
}

TEST_F(Mediation, TimeOutSetting) {
    // A negative value is ignored and the 30 from the kit reset stays, while 0 is accepted as a
    // setting.
    Manager::SetTimeOut(-1);
    EXPECT_EQ(AdsKitState::requestTimeoutSeconds, 30);
    Manager::SetTimeOut(0);
    EXPECT_EQ(AdsKitState::requestTimeoutSeconds, 0);
}

}  // namespace
