// How a request ends, for every network adapter on its sandbox, whatever the network does: a reward after
// the close, no close at all, a repeated close, a reward then a failure, a show that fails. The game's
// callback runs once, the reward is paid at most once, and the request's outcome says what happened.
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

struct Net {
    AdvertiserType type;
    Sb::Network sandbox;
    /// The network sends its reward as an event of its own (the others settle it with the close).
    bool rewardEvent;
};
const Net kNets[] = {{AdvertiserType::Admob, Sb::Network::MobileAds, true},
                     {AdvertiserType::Facebook, Sb::Network::Audience, false},
                     {AdvertiserType::Ironsource, Sb::Network::Ironsource, true},
                     {AdvertiserType::Unity, Sb::Network::UnityAds, false},
                     {AdvertiserType::Vungle, Sb::Network::Vungle, false}};

enum class Paid { No, Yes, IfRewardEvent, UnlessRewardEvent };

struct Ending {
    const char* name;
    friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
    SupportedAdTypes format;
    void (*script)(Sb::Script&);
    ShowOutcome outcome;
    Paid paid;
};

const Ending kEndings[] = {
    {"LateReward", SupportedAdTypes::Rewarded,
     [](Sb::Script& s) {
         s.rewardAfterClose = true;
         s.lateReward = {1, 1.0f};
     },
     ShowOutcome::Shown, Paid::Yes},
    // Past the grace window a late reward is not paid; networks that pay with the close are not late.
    {"RewardTooLate", SupportedAdTypes::Rewarded,
     [](Sb::Script& s) {
         s.rewardAfterClose = true;
         s.lateReward = {1, 3.0f};
     },
     ShowOutcome::Shown, Paid::UnlessRewardEvent},
    {"NoCloseRewarded", SupportedAdTypes::Rewarded, [](Sb::Script& s) { s.noClose = true; },
     ShowOutcome::TimedOut, Paid::IfRewardEvent},
    {"NoCloseInter", SupportedAdTypes::Interstitial, [](Sb::Script& s) { s.noClose = true; },
     ShowOutcome::TimedOut, Paid::No},
    {"DuplicateCloseRewarded", SupportedAdTypes::Rewarded, [](Sb::Script& s) { s.duplicateClose = true; },
     ShowOutcome::Shown, Paid::Yes},
    {"DuplicateCloseInter", SupportedAdTypes::Interstitial, [](Sb::Script& s) { s.duplicateClose = true; },
     ShowOutcome::Shown, Paid::No},
    {"PayThenFail", SupportedAdTypes::Rewarded, [](Sb::Script& s) { s.failAfterReward = true; },
     ShowOutcome::Shown, Paid::Yes},
    {"FailedShowRewarded", SupportedAdTypes::Rewarded, [](Sb::Script& s) { s.failShow = true; },
     ShowOutcome::Failed, Paid::No},
    {"FailedShowInter", SupportedAdTypes::Interstitial, [](Sb::Script& s) { s.failShow = true; },
     ShowOutcome::Failed, Paid::No},
};

class ShowEndings : public bvtest::MediationTest,
                    public testing::WithParamInterface<std::tuple<Net, Ending>> {
protected:
    std::unique_ptr<IAdsManager> Make(AdvertiserType type) {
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
};

TEST_P(ShowEndings, TheGameHearsTheEndOnce) {
    const Net net = std::get<0>(GetParam());  // named copies: lambdas below capture them
    const Ending ending = std::get<1>(GetParam());
    Pref("SHOW_TIMEOUT", "1");
    Pref("TIME_ADS", "0");
    Manager* m = Init();
    std::vector<AdRequestEnd> ends;
    m->OnRequestEnd([&](const AdRequestEnd& e) { ends.push_back(e); });
    const Sb::Format format =
        ending.format == SupportedAdTypes::Rewarded ? Sb::Format::Rewarded : Sb::Format::Interstitial;
    ending.script(Sb::SandboxAds::Get().script(net.sandbox, format));
    m->AdsManagerList().push_back(Make(net.type));
    ASSERT_TRUE(FramesUntil([&] {
        return ending.format == SupportedAdTypes::Rewarded ? m->RewardVideoIsReady()
                                                           : m->InterstitialIsReady();
    }));

    int closes = 0, rewards = 0;
    bool success = false, got = false;
    if (ending.format == SupportedAdTypes::Rewarded)
        m->ActionReward(
            "",
            [&](bool ok, bool reward) {
                ++closes;
                success = ok;
                got = reward;
            },
            [&](bool ok, const std::string&, double) { rewards += ok; });
    else
        m->ActionInter([&](bool ok) {
            ++closes;
            success = ok;
        });
    // Past the time-out, the grace window and every scripted late event.
    Frames(300);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].outcome, ending.outcome);
    EXPECT_EQ(ends[0].network, net.type);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends[0].closes, 1);
    EXPECT_EQ(success, ending.outcome != ShowOutcome::Failed);
    const bool paid = ending.paid == Paid::Yes || (ending.paid == Paid::IfRewardEvent && net.rewardEvent) ||
                      (ending.paid == Paid::UnlessRewardEvent && !net.rewardEvent);
    EXPECT_EQ(got, paid);
    EXPECT_EQ(rewards, paid ? 1 : 0);
    EXPECT_EQ(ends[0].reward, paid);
    const char* kind = ending.format == SupportedAdTypes::Rewarded ? "Reward" : "Inter";
    std::string shown;  // the show's own event, among the load and impression events
    for (const auto& e : events->events)
        if (e.rfind("Success", 0) == 0 || e.rfind("Failed", 0) == 0) shown = e;
    EXPECT_EQ(shown.rfind(std::string(ending.outcome == ShowOutcome::Shown ? "Success" : "Failed") + kind, 0),
              0u)
        << shown;
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Net, Ending>>& info) {
    return std::string(bv::EnumName(std::get<0>(info.param).type)) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, ShowEndings,
                         testing::Combine(testing::ValuesIn(kNets), testing::ValuesIn(kEndings)), CaseName);

}  // namespace
