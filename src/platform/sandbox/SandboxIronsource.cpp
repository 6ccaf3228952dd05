/*
 * Simulates a single ad agent whose loads and shows go to SandboxAds and come back as Listener
 * events. Private ready flags link the two halves: a successful load sets its flag, and a
 * full-screen show needs the flag and clears it before starting. Interstitials load only on
 * request, whereas rewarded videos load again after a started show, whether it ended or failed.
 * Privacy settings go to SandboxAds under this network and are partly mirrored in the agent's
 * public fields.
 */
#include "platform/sandbox/SandboxIronsource.h"

#include <algorithm>

namespace Brawlvane::Sandbox::Ironsource {
namespace {

constexpr Network kNet = Network::Ironsource;

// The temporary shared pointer that L() returns lives until the whole call ends, so the listener
// cannot be destroyed halfway through its own event. A listener that is gone, or an event left
// empty, is skipped.
template <typename F, typename... A>
void Fire(const std::shared_ptr<Listener>& l, F Listener::*event, A&&... a) {
    if (l && (*l).*event) ((*l).*event)(std::forward<A>(a)...);
}

}  // namespace

void Agent::SetConsent(bool c) {
    consent = c;
    SandboxAds::Get().privacy(kNet).consent = c;
}

void Agent::SetMetaData(const std::string& key, const std::string& value) {
    // Only the exact text "true" turns a flag on; "TRUE" or "1" turns it off. Other keys are
    // ignored.
    if (key == "do_not_sell") SandboxAds::Get().privacy(kNet).doNotSell = value == "true";
    if (key != "is_child_directed") return;
    childDirected = value == "true";
    SandboxAds::Get().privacy(kNet).childDirected = childDirected;
}

std::shared_ptr<Agent> Agent::Get() { return SandboxAds::Get().Service<Agent>(kNet); }

void Agent::Init(std::string key, std::vector<std::string> units) {
    appKey = std::move(key);
    adUnits = std::move(units);
    // Only this unit name starts a load; with {"interstitial"} alone nothing loads until
    // LoadInterstitial is called.
    if (std::find(adUnits.begin(), adUnits.end(), "rewardedvideo") != adUnits.end()) LoadRewarded();
}

void Agent::LoadInterstitial() {
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, Format::Interstitial, "interstitial",
                           WhileAlive(self,
                                      [this] {
                                          interReady_ = true;
                                          Fire(L(), &Listener::InterstitialAdReady);
                                      }),
                           WhileAlive(self, [this](const std::string& msg) {
                               // A failed load leaves interReady_ as it was, so an ad that was
                               // already ready can still be shown.
                               Fire(L(), &Listener::InterstitialAdLoadFailed, msg);
                           }));
}

void Agent::ShowInterstitial() {
    auto self = shared_from_this();
    if (!interReady_) {
        SandboxAds::Get().Schedule({}, WhileAlive(self, [this] {
                                       Fire(L(), &Listener::InterstitialAdShowFailed, "No ads to show");
                                   }));
        return;
    }
    // One load covers one show; nothing here loads the next interstitial, so the caller must ask
    // again.
    interReady_ = false;
    SandboxAds::Get().Show(
        kNet, Format::Interstitial, "interstitial",
        WhileAlive(self, [this] { Fire(L(), &Listener::InterstitialAdOpened); }),
        WhileAlive(self,
                   [this](const std::string& msg) { Fire(L(), &Listener::InterstitialAdShowFailed, msg); }),
        WhileAlive(self,
                   [this](Ending) {
                       const Script& sc = SandboxAds::Get().script(kNet, Format::Interstitial);
                       // With noClose the show ends without a close event, so a caller waiting for
                       // one keeps waiting.
                       if (sc.noClose) return;
                       Fire(L(), &Listener::InterstitialAdClosed);
                       if (sc.duplicateClose) Fire(L(), &Listener::InterstitialAdClosed);
                   }),
        WhileAlive(self, [this](const PaidValue& v) {
            Fire(L(), &Listener::ImpressionDataReady, "interstitial", v);
        }));
}

void Agent::LoadRewarded() {
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, Format::Rewarded, "rewardedvideo",
                           WhileAlive(self,
                                      [this] {
                                          rewardReady_ = true;
                                          Fire(L(), &Listener::RewardedVideoAvailabilityChanged, true);
                                      }),
                           WhileAlive(self, [this](const std::string&) {
                               // Unlike for an interstitial, a failed load withdraws availability,
                               // even if an earlier video was ready.
                               rewardReady_ = false;
                               Fire(L(), &Listener::RewardedVideoAvailabilityChanged, false);
                           }));
}

void Agent::ShowRewardedVideo() {
    auto self = shared_from_this();
    if (!rewardReady_) {
        SandboxAds::Get().Schedule({}, WhileAlive(self, [this] {
                                       Fire(L(), &Listener::RewardedVideoAdShowFailed, "No ads to show");
                                   }));
        return;
    }
    rewardReady_ = false;
    // Availability drops before the show starts, so a listener that mirrors it stops offering the
    // video about to play.
    Fire(L(), &Listener::RewardedVideoAvailabilityChanged, false);
    SandboxAds::Get().Show(kNet, Format::Rewarded, "rewardedvideo",
                           WhileAlive(self, [this] { Fire(L(), &Listener::RewardedVideoAdOpened); }),
                           WhileAlive(self,
                                      [this](const std::string& msg) {
                                          Fire(L(), &Listener::RewardedVideoAdShowFailed, msg);
                                          LoadRewarded();
                                      }),
                           WhileAlive(self,
                                      [this](Ending e) {
                                          const Script& sc = SandboxAds::Get().script(kNet, Format::Rewarded);
                                          // Copied by value, so the scheduled reward below carries
                                          // the name and amount this show ended with, whatever
                                          // happens to the script in between.
                                          const Placement p{sc.rewardType, sc.rewardAmount};
                                          const bool earned = e == Ending::Completed;
                                          if (earned && !sc.rewardAfterClose)
                                              Fire(L(), &Listener::RewardedVideoAdRewarded, p);
                                          // The reward has already gone out here unless
                                          // rewardAfterClose is set too, in which case this branch
                                          // returns with none sent. Either way the listener gets a
                                          // show failure in place of the close.
                                          if (earned && sc.failAfterReward) {
                                              Fire(L(), &Listener::RewardedVideoAdShowFailed,
                                                   "Stopped after its reward");
                                              LoadRewarded();
                                              return;
                                          }
                                          if (!sc.noClose) {
                                              Fire(L(), &Listener::RewardedVideoAdClosed);
                                              if (sc.duplicateClose)
                                                  Fire(L(), &Listener::RewardedVideoAdClosed);
                                          }
                                          // With rewardAfterClose a completed video sends its
                                          // close first and its reward through Schedule; without
                                          // it the reward comes first. Setting noClose as well
                                          // drops the close but not the reward.
                                          if (earned && sc.rewardAfterClose)
                                              SandboxAds::Get().Schedule(
                                                  sc.lateReward, WhileAlive(shared_from_this(), [this, p] {
                                                      Fire(L(), &Listener::RewardedVideoAdRewarded, p);
                                                      Fire(L(), &Listener::RewardedVideoAdRewarded, p);
                                                  }));
                                          LoadRewarded();
                                      }),
                           WhileAlive(self, [this](const PaidValue& v) {
                               Fire(L(), &Listener::ImpressionDataReady, "rewardedvideo", v);
                           }));
}

void Agent::LoadBanner(BannerSize, BannerPosition) {
    auto self = shared_from_this();
    SandboxAds::Get().Load(
        kNet, Format::Banner, "banner",
        WhileAlive(self,
                   [this] {
                       // Stays set from the first success on, so DisplayBanner can bring the
                       // banner back after HideBanner. Hiding while a load is pending does not
                       // last, as the load's success shows the banner.
                       bannerLoaded_ = true;
                       bannerVisible = true;  // shows itself once loaded, like the real one
                       Fire(L(), &Listener::BannerAdLoaded);
                   }),
        WhileAlive(self, [this](const std::string& msg) { Fire(L(), &Listener::BannerAdLoadFailed, msg); }));
}

}  // namespace Brawlvane::Sandbox::Ironsource
