/*
 * Plays an AdMob-like SDK on top of SandboxAds, which scripts and delays each answer. Ad objects
 * pass their callbacks to Load() and Show(), and the results arrive from the queue or the
 * presenter on a later frame. A show reports opening, then the paid value, then goes through the
 * virtual Finished(), where the script decides which closing and reward events follow.
 */
#include "platform/sandbox/SandboxAdmob.h"

namespace Brawlvane::Sandbox::Admob {
namespace {

constexpr Network kNet = Network::MobileAds;

// Lives in the engine's SandboxAds, so it lasts one run. Service() casts its slot without checking
// the type, so each use of kNet has to ask for this same struct.
struct State {
    bool initialized = false;
    RequestConfiguration requestConfiguration;
};

// Handlers are optional, and calling an empty std::function throws.
template <typename F, typename... A>
void Fire(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

void Initialize(std::function<void(const std::map<std::string, bool>&)> completion) {
    auto state = SandboxAds::Get().Service<State>(kNet);
    SandboxAds::Get().Schedule({}, WhileAlive(state, [state, completion = std::move(completion)] {
                                   state->initialized = true;
                                   if (completion) completion({{"sandbox.Admob", true}});
                               }));
}

bool Initialized() { return SandboxAds::Get().Service<State>(kNet)->initialized; }

void SetRequestConfiguration(const RequestConfiguration& configuration) {
    SandboxAds& ads = SandboxAds::Get();
    ads.Service<State>(kNet)->requestConfiguration = configuration;
    // Order is consent, childDirected, doNotSell, with the first inverted: nonPersonalizedAds =
    // true becomes consent = false. Load() reads this when an ad is requested, so an ad already
    // filled keeps its earlier choice.
    ads.privacy(kNet) = {!configuration.nonPersonalizedAds, configuration.tagForChildDirectedTreatment,
                         configuration.restrictedDataProcessing};
}

const RequestConfiguration& GetRequestConfiguration() {
    return SandboxAds::Get().Service<State>(kNet)->requestConfiguration;
}

void InterstitialAd::LoadAd() {
    // Needs an object owned by a shared_ptr; otherwise this throws. The callbacks hold it weakly,
    // so releasing the ad drops its pending events.
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, format(), adUnitId_,
                           WhileAlive(self,
                                      [this] {
                                          loaded_ = true;
                                          Fire(OnAdLoaded);
                                      }),
                           WhileAlive(self, [this](const std::string& msg) { Fire(OnAdFailedToLoad, msg); }));
}

void InterstitialAd::Show() {
    auto self = shared_from_this();
    // Fails without reaching SandboxAds::Show(), so the attempt is not counted in the show
    // statistics.
    if (!loaded_) {
        SandboxAds::Get().Schedule(
            {}, WhileAlive(self, [this] { Fire(OnAdFailedToShow, "The ad is not ready."); }));
        return;
    }
    loaded_ = false;  // one show per loaded ad
    SandboxAds::Get().Show(kNet, format(), adUnitId_, WhileAlive(self, [this] { Fire(OnAdOpening); }),
                           WhileAlive(self, [this](const std::string& msg) { Fire(OnAdFailedToShow, msg); }),
                           WhileAlive(self, [this](Ending e) { Finished(e); }),
                           WhileAlive(self, [this](const PaidValue& v) { Fire(OnPaidEvent, v); }));
}

void InterstitialAd::Finished(Ending) {
    const Script& sc = SandboxAds::Get().script(kNet, format());
    if (sc.noClose) return;
    Fire(OnAdClosed);
    if (sc.duplicateClose) Fire(OnAdClosed);
}

void RewardedAd::Finished(Ending ending) {
    const Script& sc = SandboxAds::Get().script(kNet, format());
    const bool earned = ending == Ending::Completed;
    // Copied now, so a script changed before the late reward runs does not alter what is paid.
    const Reward reward{sc.rewardType, sc.rewardAmount};
    if (earned && !sc.rewardAfterClose) Fire(OnUserEarnedReward, reward);
    if (earned && sc.failAfterReward) {
        Fire(OnAdFailedToShow, "The ad stopped after its reward");
        return;
    }
    // The base class call applies noClose and duplicateClose here as well. With the default script
    // the order is reward (10 coins), then one close.
    InterstitialAd::Finished(ending);
    if (earned && sc.rewardAfterClose)
        SandboxAds::Get().Schedule(sc.lateReward, WhileAlive(shared_from_this(), [this, reward] {
                                       // Sent twice on purpose, so a listener has to cope with a
                                       // repeated reward.
                                       Fire(OnUserEarnedReward, reward);
                                       Fire(OnUserEarnedReward, reward);
                                   }));
}

void BannerView::LoadAd() {
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, Format::Banner, adUnitId_,
                           WhileAlive(self,
                                      [this] {
                                          loaded_ = true;
                                          // Set before OnAdLoaded, so a handler that calls Hide()
                                          // keeps the banner hidden.
                                          visible_ =
                                              true;  // a loaded banner shows itself unless someone hides it
                                          Fire(OnAdLoaded);
                                      }),
                           WhileAlive(self, [this](const std::string& msg) { Fire(OnAdFailedToLoad, msg); }));
}

}  // namespace Brawlvane::Sandbox::Admob
