/*
 * Drives the sandboxed interstitial, rewarded and banner objects by passing their loads, and the
 * shows of the two full-screen formats, to SandboxAds, then turning the replies into whichever
 * handlers are set on the object. Initialisation and test devices sit in one State obtained
 * through SandboxAds, while the privacy setters write to this network's record there. A
 * full-screen ad must be loaded before it can show; showing a loaded banner only changes its own
 * fields.
 */
#include "platform/sandbox/SandboxAudience.h"

#include <algorithm>

namespace Brawlvane::Sandbox::Audience {
namespace {

constexpr Network kNet = Network::Audience;

struct State {
    bool initialized = false;
    std::vector<std::string> testDevices;
};

std::shared_ptr<State> Net() { return SandboxAds::Get().Service<State>(kNet); }

template <typename F, typename... A>
void Fire(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

void Initialize() {
    auto state = Net();
    SandboxAds::Get().Schedule({}, WhileAlive(state, [s = state.get()] { s->initialized = true; }));
}
bool Initialized() { return Net()->initialized; }
void AddTestDevice(const std::string& deviceId) { Net()->testDevices.push_back(deviceId); }
const std::vector<std::string>& TestDevices() { return Net()->testDevices; }
void SetMixedAudience(bool mixed) { SandboxAds::Get().privacy(kNet).childDirected = mixed; }
void SetAdvertiserTrackingEnabled(bool enabled) { SandboxAds::Get().privacy(kNet).consent = enabled; }
void SetDataProcessingOptions(const std::vector<std::string>& options) {
    // The list is the whole setting, not an addition: {"LDU"} sets the opt-out, and a later call
    // without it, even an empty one, clears it.
    SandboxAds::Get().privacy(kNet).doNotSell =
        std::find(options.begin(), options.end(), "LDU") != options.end();
}

void InterstitialAd::LoadAd() {
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, format(), placementId_,
                           WhileAlive(self,
                                      [this] {
                                          // Dispose may come while the load is pending; without
                                          // this check the reply would make a disposed ad valid
                                          // again.
                                          if (disposed_) return;
                                          loaded_ = true;
                                          Fire(DidLoad);
                                      }),
                           WhileAlive(self, [this](const std::string& msg) {
                               if (!disposed_) Fire(DidFailWithError, msg);
                           }));
}

bool InterstitialAd::Show() {
    if (!loaded_ || disposed_) return false;
    if (SandboxAds::Get().script(kNet, format()).failShow) {
        // This path returns before SandboxAds::Show, so the attempt is counted here; loaded_ stays
        // true, leaving the ad valid for another try.
        ++SandboxAds::Get().stats(kNet, format()).shows;
        return false;  // this network reports a show that cannot start by its return value
    }
    // Cleared first, so one load starts at most one show and a second call returns false until
    // LoadAd succeeds again.
    loaded_ = false;
    auto self = shared_from_this();
    SandboxAds::Get().Show(
        kNet, format(), placementId_, WhileAlive(self, [this] { Fire(WillLogImpression); }),
        [](const std::string&) {}, WhileAlive(self, [this](Ending e) { Finished(e); }),
        WhileAlive(self, [this](const PaidValue& v) { Fire(DidLogImpressionValue, v); }));
    return true;
}

void InterstitialAd::Finished(Ending) {
    const Script& sc = SandboxAds::Get().script(kNet, format());
    if (sc.noClose) return;
    Fire(DidClose);
    if (sc.duplicateClose) Fire(DidClose);
}

void RewardedVideoAd::Finished(Ending ending) {
    // Completion goes out before the close, and still goes out when the script suppresses the
    // close.
    if (ending == Ending::Completed) Fire(DidComplete);
    InterstitialAd::Finished(ending);
}

void AdView::LoadAd() {
    auto self = shared_from_this();
    SandboxAds::Get().Load(kNet, Format::Banner, placementId_,
                           WhileAlive(self,
                                      [this] {
                                          loaded_ = true;
                                          Fire(DidLoad);
                                      }),
                           WhileAlive(self, [this](const std::string& msg) { Fire(DidFailWithError, msg); }));
}

bool AdView::Show(Position p) {
    if (!loaded_) return false;
    position_ = p;
    visible_ = true;
    return true;
}

}  // namespace Brawlvane::Sandbox::Audience
