/*
 * Runs banner, interstitial and rewarded ads on AdMob. The constructor sets the privacy
 * configuration, initialises the SDK unless a preference forbids it, and starts the first loads.
 * An interstitial or rewarded ad object serves one show: Request builds it and wires its events,
 * Show hands the caller's callbacks to pending_, and the close or show-failure event ends that
 * show and requests the next ad. A failed load is retried from Loaded(), so callers have to keep
 * polling it. The banner has no such retry; its one view is loaded once, then shown and hidden.
 */
#include "ads/adapters/AdmobManager.h"

#include "ads/LogUtils.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"

namespace Brawlvane::Ads {

namespace Gma = Sandbox::Admob;

// Privacy goes first so that initialisation and the loads below already run under it. ApplyPrivacy
// is virtual, but called from a constructor it reaches this class's own version. A stored
// INIT_ADMOB other than "true" skips only Initialize; the ad loads still start.
AdmobManager::AdmobManager(const AdvertiserSettings& setting, const AdPrivacy& privacy) {
    ApplyPrivacy(privacy);
    if (StorePref::GetTrimmed(PrefKey::INIT_ADMOB, "true") == "true") {
        Gma::Initialize([](const std::map<std::string, bool>& adapters) {
            for (const auto& [name, ready] : adapters) {
                if (ready)
                    LogUtils::Log("Google Adapter: " + name + " is initialized.");
                else
                    LogUtils::Log("Google Adapter: " + name + " not ready.");
            }
        });
    } else {
        LogUtils::LogError("Ignore MobileAds.Initialize");
    }
    weight = setting.weight;
    // With banners disabled no view is created, so banner.Show() answers false and Hide() only
    // clears its flag.
    if (!StorePref::DisableBannerAds())
        banner.CreateAndLoad(setting.Data(InfoAdsType::BannerId), StorePref::BanerPosition());
    inter.CreateAndLoad(setting.Data(InfoAdsType::InterId));
    reward.CreateAndLoad(setting.Data(InfoAdsType::RewardId));
}

void AdmobManager::ApplyPrivacy(const AdPrivacy& privacy) {
    Gma::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = privacy.childDirected;
    // The meaning is inverted here: userConsent false gives nonPersonalizedAds true.
    configuration.nonPersonalizedAds = !privacy.userConsent;
    configuration.restrictedDataProcessing = privacy.doNotSell;
    Gma::SetRequestConfiguration(configuration);
}

// ---------------------------------------------------------------------------------------------- banner

void AdmobBaner::CreateAndLoad(const std::string& id, int position) {
    BANNER_ID = id;
    if (IsBlankId(id)) {
        LogUtils::LogError("AdmobBaner is blank.");
        return;
    }
    isLoaded = false;
    const auto size = VantorUtils::IsSmartBanner() ? Gma::AdSize::SmartBanner : Gma::AdSize::Banner;
    bannerView = std::make_shared<Gma::BannerView>(id, size, position);
    // The handlers capture a raw pointer because the view itself stores them; a captured
    // shared_ptr would make the view own itself and never be freed.
    Gma::BannerView* view = bannerView.get();
    // isShowing is read when the event arrives, not when the load starts, so a view that finishes
    // loading while the banner is meant to be visible stays up.
    view->OnAdLoaded = [this, view] {
        // A banner never becomes visible by itself: only ShowBanner shows it.
        if (!isShowing) view->Hide();
        isLoaded = true;
    };
    view->OnAdFailedToLoad = [](const std::string& msg) {
        LogUtils::LogError("AdmobBaner Failed event received with full message: " + msg);
    };
    view->LoadAd();
}

bool AdmobBaner::Show() {
    if (!bannerView || !isLoaded) {
        LogUtils::LogError("AdmobBanner not loaded. Click load to request an ad.");
        return false;
    }
    isShowing = true;
    bannerView->Show();
    return true;
}

// The view and isLoaded are kept, so a later Show() works at once without a new load.
void AdmobBaner::Hide() {
    isShowing = false;
    if (bannerView) bannerView->Hide();
}

// ---------------------------------------------------------------------------------------------- interstitial

void AdmobInter::CreateAndLoad(const std::string& id) {
    INTERSTITIAL_ID = id;
    reload.Reset();
    Request();
}

// Replaces the ad object, loaded or not. With a blank id it returns before creating one, so
// interstitial stays as it was and the back-off is not stamped.
void AdmobInter::Request() {
    if (IsBlankId(INTERSTITIAL_ID)) {
        LogUtils::LogError("AdmobInter is blank.");
        return;
    }
    reload.lastReload = bv::Time::time;
    interstitial = std::make_shared<Gma::InterstitialAd>(INTERSTITIAL_ID);
    Gma::InterstitialAd* ad = interstitial.get();
    // Events of an ad that has since been replaced belong to no request.
    auto current = [this, ad] { return interstitial.get() == ad; };
    clock_.Asked();
    ad->OnAdLoaded = [this] {
        LogUtils::Log("AdmobInter Loaded event received.");
        clock_.Answered(AdvertiserType::Admob, SupportedAdTypes::Interstitial, true);
    };
    ad->OnAdFailedToLoad = [this](const std::string& msg) {
        LogUtils::Log("AdmobInter Failed event received with full message: " + msg);
        clock_.Answered(AdvertiserType::Admob, SupportedAdTypes::Interstitial, false);
    };
    ad->OnPaidEvent = [this](const Sandbox::PaidValue& v) {
        ReportImpression({AdvertiserType::Admob, SupportedAdTypes::Interstitial, INTERSTITIAL_ID,
                          v.valueMicros, v.currency, v.precision});
    };
    ad->OnAdOpening = [] { LogUtils::Log("AdmobInter Opening event received."); };
    ad->OnAdClosed = [this, current] {
        if (!current()) return;
        LogUtils::Log("AdmobInter Close event received.");
        pending_.End(true);
        // Request stays last: once it has replaced the ad, current() is false for these handlers,
        // so a repeated close event can't end another show or start another load.
        Request();
    };
    ad->OnAdFailedToShow = [this, current](const std::string&) {
        if (!current()) return;
        LogUtils::Log("AdmobInter OnAdFailedToShow event received");
        pending_.End(false);
        Request();  // the failed ad is spent; get the next one now rather than after the back-off
    };
    ad->LoadAd();
}

// Polling has a side effect: it drives the retries. With a base delay of 60 and a request at
// second 0, a poll at 60 does nothing because the limit must be exceeded; a poll at 61 requests
// again and raises the limit to 180, so the next retry needs a poll after second 241. A loaded ad
// brings the limit back to the base.
bool AdmobInter::Loaded() {
    if (IsBlankId(INTERSTITIAL_ID)) return false;
    if (interstitial && interstitial->IsLoaded()) {
        reload.Reset();
        return true;
    }
    if (!reload.Due()) return false;
    LogUtils::LogError("AdmobInter not loaded. You have done {}s from: {}s to reload.", reload.total,
                       StorePref::TimeReloadAds());
    Request();
    reload.Grow();
    return false;
}

// True means only that the SDK was asked to show the ad; the outcome arrives later through the
// close or show-failure event. When nothing is loaded, the callback gets false before this
// returns, and no reload is started from here.
bool AdmobInter::Show(AdsEventHandler callback) {
    if (!interstitial || !interstitial->IsLoaded()) {
        LogUtils::LogError("AdmobInter is not ready yet.");
        if (callback) callback(false);
        return false;
    }
    LogUtils::Log("AdmobInter Interstitial is showing.");
    // The callback is stored before the SDK call, so an event raised from inside Show() already
    // finds it.
    pending_.Begin(std::move(callback));
    interstitial->Show();
    return true;
}

// ---------------------------------------------------------------------------------------------- rewarded

void AdmobReward::CreateAndLoad(const std::string& id) {
    REWARD_ID = id;
    reload.Reset();
    Request();
}

void AdmobReward::Request() {
    if (IsBlankId(REWARD_ID)) {
        LogUtils::LogError("AdmobReward REWARD_ID is blank.");
        return;
    }
    LogUtils::Log("AdmobReward Request Rewarded");
    reload.lastReload = bv::Time::time;
    rewardBasedVideo = std::make_shared<Gma::RewardedAd>(REWARD_ID);
    Gma::RewardedAd* ad = rewardBasedVideo.get();
    auto current = [this, ad] { return rewardBasedVideo.get() == ad; };
    clock_.Asked();
    ad->OnAdLoaded = [this] { clock_.Answered(AdvertiserType::Admob, SupportedAdTypes::Rewarded, true); };
    ad->OnAdFailedToLoad = [this](const std::string& msg) {
        LogUtils::Log("AdmobReward Failed event received with full message: " + msg);
        clock_.Answered(AdvertiserType::Admob, SupportedAdTypes::Rewarded, false);
    };
    ad->OnPaidEvent = [this](const Sandbox::PaidValue& v) {
        ReportImpression({AdvertiserType::Admob, SupportedAdTypes::Rewarded, REWARD_ID, v.valueMicros,
                          v.currency, v.precision});
    };
    // The reward belongs to the ad that was shown, which a new request may already have replaced.
    ad->OnUserEarnedReward = [this, ad](const Gma::Reward& r) {
        if (ad == shown_) pending_.Pay(r.type, r.amount);
    };
    // Unlike the reward handler, closing checks against the newest request, since it goes on to
    // request the successor of the current ad.
    ad->OnAdClosed = [this, current] {
        if (!current()) return;
        pending_.End(true);
        Request();
    };
    ad->OnAdFailedToShow = [this, current](const std::string& msg) {
        if (!current()) return;
        LogUtils::Log("AdmobReward HandleRewardedAdFailedToShow event received with message: " + msg);
        pending_.Fail();
        Request();
    };
    ad->LoadAd();
}

bool AdmobReward::Loaded() {
    if (IsBlankId(REWARD_ID)) return false;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        reload.Reset();
        return true;
    }
    if (!reload.Due()) return false;
    LogUtils::LogError("AdmobReward not loaded. You have done {}s from: {}s to reload.", reload.total,
                       StorePref::TimeReloadAds());
    Request();
    reload.Grow();
    return false;
}

// If no ad is ready, both callbacks are still answered, the reward one first, so a caller waiting
// on either is released.
bool AdmobReward::Show(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        LogUtils::LogError("AdmobReward not loaded. Click load to request an ad.");
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    pending_.Begin(std::move(callback), std::move(rewardCallback));
    // shown_ is only compared by address in the reward handler. shownAd_ keeps that object
    // allocated, so no later request can be given the same address and be mistaken for the shown
    // ad.
    shown_ = rewardBasedVideo.get();
    shownAd_ = rewardBasedVideo;
    rewardBasedVideo->Show();
    return true;
}

}  // namespace Brawlvane::Ads
