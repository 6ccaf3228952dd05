/*
 * Runs all three ad formats through one shared ironSource agent instead of one object per ad. The
 * constructor fills a listener whose handlers pass results to the pending shows and load clocks,
 * then configures and initialises the agent and starts the loads. The show methods open a pending
 * show, which the listener's close or show-failure event ends. Interstitials are loaded explicitly
 * after each show, while the polled back-off covers both video formats.
 */
#include "ads/adapters/IronsourceAdsManager.h"

#include "ads/LogUtils.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"
#include "ads/adapters/AdapterSupport.h"

namespace Brawlvane::Ads {

namespace Is = Sandbox::Ironsource;

IronsourceAdsManager::IronsourceAdsManager(const AdvertiserSettings& setting, const AdPrivacy& privacy) {
    const std::string appKey = setting.Data(InfoAdsType::SDKKey);
    // With a blank key agent_ stays null and weight stays 0. The query and show methods therefore
    // test agent_, directly or through the loaded check, before using it.
    if (IsBlankId(appKey)) {
        LogUtils::LogError("IronsourceAdsManager gameId is blank.");
        return;
    }
    weight = setting.weight;
    agent_ = Is::Agent::Get();
    listener_ = std::make_shared<Is::Listener>();
    auto& l = *listener_;
    l.InterstitialAdReady = [this] {
        LogUtils::Log("IronsourceAdsManager Interstitial ready.");
        interClock_.Answered(AdvertiserType::Ironsource, SupportedAdTypes::Interstitial, true);
    };
    l.InterstitialAdLoadFailed = [this](const std::string& msg) {
        LogUtils::Log("IronsourceAdsManager Interstitial load failed: " + msg);
        interClock_.Answered(AdvertiserType::Ironsource, SupportedAdTypes::Interstitial, false);
    };
    // The event carries both outcomes: true counts as a successful load and false as a failed one.
    l.RewardedVideoAvailabilityChanged = [this](bool available) {
        rewardClock_.Answered(AdvertiserType::Ironsource, SupportedAdTypes::Rewarded, available);
    };
    l.ImpressionDataReady = [](const std::string& adUnit, const Sandbox::PaidValue& v) {
        const auto format =
            adUnit == "rewardedvideo" ? SupportedAdTypes::Rewarded : SupportedAdTypes::Interstitial;
        ReportImpression(
            {AdvertiserType::Ironsource, format, adUnit, v.valueMicros, v.currency, v.precision});
    };
    l.InterstitialAdClosed = [this] {
        inter_.End(true);
        LoadInter();
    };
    l.InterstitialAdShowFailed = [this](const std::string& msg) {
        LogUtils::Log("IronsourceAdsManager Interstitial show failed: " + msg);
        inter_.End(false);
        LoadInter();
    };
    l.RewardedVideoAdRewarded = [this](const Is::Placement& p) { reward_.Pay(p.rewardName, p.rewardAmount); };
    l.RewardedVideoAdClosed = [this] {
        reward_.End(true);
        rewardClock_.Asked();  // the agent loads the next one by itself
    };
    l.RewardedVideoAdShowFailed = [this](const std::string& msg) {
        LogUtils::Log("IronsourceAdsManager RewardVideo Failed event received with message: " + msg);
        reward_.Fail();
    };
    l.BannerAdLoaded = [this] {
        // A banner that finishes loading before ShowBanner() was called is hidden at once;
        // bannerLoad then lets ShowBanner() display it.
        if (!isShowing) agent_->HideBanner();
        bannerLoad = true;
    };
    l.BannerAdLoadFailed = [](const std::string& msg) {
        LogUtils::Log("IronsourceAdsManager Banner load failed: " + msg);
    };
    // The listener is attached before Init so that no event of the first loads is missed.
    agent_->SetListener(listener_);

    agent_->SetClientSideCallbacks(StorePref::GetTrimmed(PrefKey::ClientSide, "false") == "true");
    // Consent and the privacy flags reach the agent before Init starts any loading.
    ApplyPrivacy(privacy);
    agent_->SetUserId(Is::Agent::AdvertiserId());
    agent_->ShouldTrackNetworkState(StorePref::GetTrimmed(PrefKey::TrackNetwork, "true") == "true");
    // Read once and used twice, so the banner is loaded below exactly when its unit was passed to
    // Init.
    const bool banners = !StorePref::DisableBannerAds();
    std::vector<std::string> units = {"rewardedvideo", "interstitial"};
    if (banners) units.push_back("banner");
    // Start also stamps the time, which LoadInter does not do. Without the stamp, lastReload would
    // be 0, and if this ran at game second 100 with a base of 60, the first poll would request
    // again while the first load was still under way.
    interReload_.Start();
    rewardReload_.Start();
    rewardClock_.Asked();  // initialising starts the first rewarded load
    agent_->Init(appKey, units);
    LoadInter();
    if (banners)
        agent_->LoadBanner(
            VantorUtils::IsSmartBanner() ? Is::BannerSize::Smart : Is::BannerSize::Banner,
            StorePref::BanerPosition() == 0 ? Is::BannerPosition::Top : Is::BannerPosition::Bottom);
}

void IronsourceAdsManager::ApplyPrivacy(const AdPrivacy& privacy) {
    // Fetches the agent itself instead of using agent_, so the choice is also passed on when a
    // blank key left agent_ null.
    auto agent = Is::Agent::Get();
    agent->SetConsent(privacy.userConsent);
    agent->SetMetaData("is_child_directed", privacy.childDirected ? "true" : "false");
    agent->SetMetaData("do_not_sell", privacy.doNotSell ? "true" : "false");
}

IronsourceAdsManager::~IronsourceAdsManager() = default;

// Needs a non-null agent_. The back-off time is not touched here; for a polled retry,
// ReadyOrReload stamps it before calling this.
void IronsourceAdsManager::LoadInter() {
    interClock_.Asked();
    agent_->LoadInterstitial();
}

bool IronsourceAdsManager::InterLoaded() {
    if (!agent_) return false;
    // inter_.open() holds back the retry while an interstitial is on screen, when the agent may
    // report none ready.
    return ReadyOrReload(agent_->IsInterstitialReady(), inter_.open(), interReload_,
                         "IronsourceAdsManager Interstitial", [this] { LoadInter(); });
}

bool IronsourceAdsManager::RewardLoaded() {
    if (!agent_) return false;
    return ReadyOrReload(agent_->IsRewardedVideoAvailable(), reward_.open(), rewardReload_,
                         "IronsourceAdsManager RewardVideo", [this] {
                             // The clock is started before the agent is asked, so an answer that
                             // comes straight from the call is still matched to this request.
                             rewardClock_.Asked();
                             agent_->LoadRewardedVideo();
                         });
}

bool IronsourceAdsManager::ShowBanner() {
    if (!agent_ || !bannerLoad) return false;
    isShowing = true;
    agent_->DisplayBanner();
    return true;
}

// bannerLoad is kept, so the banner can be shown again without another load.
void IronsourceAdsManager::HideBanner() {
    isShowing = false;
    if (agent_) agent_->HideBanner();
}

bool IronsourceAdsManager::ShowInter(AdsEventHandler callback) {
    // This check also covers a null agent_, which makes the unguarded calls below valid. If
    // nothing is ready it may start a retry, but the caller still gets false now.
    if (!InterLoaded()) {
        if (callback) callback(false);
        return false;
    }
    inter_.Begin(std::move(callback));
    agent_->ShowInterstitial();
    return true;
}

bool IronsourceAdsManager::ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (!RewardLoaded()) {
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    // The callbacks are stored before the agent is called; from then on the listener's reward,
    // close and show-failure events answer them.
    reward_.Begin(std::move(callback), std::move(rewardCallback));
    agent_->ShowRewardedVideo();
    return true;
}

}  // namespace Brawlvane::Ads
