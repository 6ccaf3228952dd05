/*
 * Runs banner, interstitial and rewarded ads on the Audience Network. Each part keeps its own
 * isLoaded flag, set by the load event and cleared when an ad is requested or shown. For
 * interstitial and rewarded ads, Request wires a new object, Show opens a pending show, and the
 * close event or a refused Show ends it and requests the next ad. Retries after a failed load are
 * driven by polling Loaded().
 */
#include "ads/adapters/FacebookAdsManager.h"

#include "ads/LogUtils.h"
#include "ads/StorePref.h"

namespace Brawlvane::Ads {

namespace An = Sandbox::Audience;

FacebookAdsManager::FacebookAdsManager(bv::SceneObject* host, const AdvertiserSettings& setting,
                                       const AdPrivacy& privacy) {
    // Without a host the constructor leaves before any part receives an id or an ad object, so
    // each part's Loaded() keeps answering false.
    if (!host) {
        LogUtils::LogError("FacebookAdsManager needs the manager's object; nothing set up.");
        return;
    }
    ApplyPrivacy(privacy);
    An::Initialize();
    // Test devices are registered before the first ad is requested below. A value that is blank or
    // "disable" registers none.
    const std::string device = setting.Data(InfoAdsType::TestDeviceId);
    if (!IsBlankId(device)) {
        An::AddTestDevice(device);
        LogUtils::LogWarning("FacebookAdsManager Added Test Device: " + device);
    }
    weight = setting.weight;
    if (!StorePref::DisableBannerAds())
        banner.CreateAndLoad(host, setting.Data(InfoAdsType::BannerId), StorePref::BanerPosition());
    inter.CreateAndLoad(host, setting.Data(InfoAdsType::InterId));
    reward.CreateAndLoad(host, setting.Data(InfoAdsType::RewardId));
}

void FacebookAdsManager::ApplyPrivacy(const AdPrivacy& privacy) {
    An::SetMixedAudience(privacy.childDirected);
    An::SetAdvertiserTrackingEnabled(privacy.userConsent);
    // The call is made in both cases, with an empty list when doNotSell is false.
    An::SetDataProcessingOptions(privacy.doNotSell ? std::vector<std::string>{"LDU"}
                                                   : std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------- banner

void FacebookBaner::CreateAndLoad(bv::SceneObject* hostObject, const std::string& id, int position) {
    host = hostObject;
    BANNER_ID = id;
    if (IsBlankId(id)) {
        LogUtils::LogError("FacebookBaner is blank.");
        return;
    }
    // Position 0 means top and every other value means bottom. It is only stored here; the view
    // receives it in Show().
    adViewPosition = position == 0 ? An::AdView::Position::Top : An::AdView::Position::Bottom;
    isLoaded = false;
    bannerView = std::make_shared<An::AdView>(id, 50);
    bannerView->Register(host);
    An::AdView* view = bannerView.get();
    view->DidLoad = [this, view] {
        isLoaded = true;
        LogUtils::Log(std::string("FacebookBaner loaded, ad is ") +
                      (view->IsValid() ? "valid." : "invalid."));
    };
    view->DidFailWithError = [](const std::string& msg) {
        LogUtils::LogError("FacebookBaner failed to load: " + msg);
    };
    view->LoadAd();
}

bool FacebookBaner::Show() {
    if (!Loaded()) {
        LogUtils::LogError("FacebookBaner not loaded.");
        return false;
    }
    isShowing = true;
    bannerView->Show(adViewPosition);
    return true;
}

void FacebookBaner::Hide() {
    // Hiding a banner that isn't on screen must do nothing: going on would dispose a view that is
    // loaded and still waiting for its first Show().
    if (!isShowing) return;
    isShowing = false;
    isLoaded = false;
    if (bannerView) bannerView->Dispose();
    bannerView.reset();
}

// ---------------------------------------------------------------------------------------------- interstitial

void FacebookInter::CreateAndLoad(bv::SceneObject* hostObject, const std::string& id) {
    host = hostObject;
    INTERSTITIAL_ID = id;
    reload.Reset();
    Request();
}

void FacebookInter::Request() {
    if (IsBlankId(INTERSTITIAL_ID)) {
        LogUtils::LogError("FacebookInter is blank.");
        return;
    }
    reload.lastReload = bv::Time::time;
    isLoaded = false;
    // The flag describes the current ad, so it is cleared for each new one; left true, the next
    // ad's close would be ignored and its callback never answered.
    didClose = false;
    interstitial = std::make_shared<An::InterstitialAd>(INTERSTITIAL_ID);
    An::InterstitialAd* ad = interstitial.get();
    auto current = [this, ad] { return interstitial.get() == ad; };
    clock_.Asked();
    ad->DidLoad = [this, current] {
        // A late load event from a replaced ad must not mark its successor as loaded.
        if (!current()) return;
        isLoaded = true;
        clock_.Answered(AdvertiserType::Facebook, SupportedAdTypes::Interstitial, true);
    };
    ad->DidFailWithError = [this](const std::string& msg) {
        LogUtils::Log("FacebookInter failed to load: " + msg);
        clock_.Answered(AdvertiserType::Facebook, SupportedAdTypes::Interstitial, false);
    };
    ad->DidLogImpressionValue = [this](const Sandbox::PaidValue& v) {
        ReportImpression({AdvertiserType::Facebook, SupportedAdTypes::Interstitial, INTERSTITIAL_ID,
                          v.valueMicros, v.currency, v.precision});
    };
    ad->DidClose = [this, current] {
        // current() rejects events of replaced ads, while didClose rejects a second close of this
        // same ad that arrives before Request has replaced it, for instance during Dispose or the
        // caller's callback.
        if (!current() || didClose) return;
        didClose = true;
        interstitial->Dispose();
        pending_.End(true);
        Request();
    };
    ad->LoadAd();
}

bool FacebookInter::Loaded() {
    if (IsBlankId(INTERSTITIAL_ID)) return false;
    // Show() clears isLoaded, so an ad on screen looks unloaded here. Passing pending_.open()
    // stops the retry in that state; otherwise a poll past the limit would replace the visible ad,
    // and its close event would then fail current() and never answer the callback.
    return ReadyOrReload(interstitial && isLoaded, pending_.open(), reload, "FacebookInter",
                         [this] { Request(); });
}

bool FacebookInter::Show(AdsEventHandler callback) {
    // Asking through Loaded() means that a show attempt with no ad ready can itself start the
    // retry.
    if (!Loaded()) {
        if (callback) callback(false);
        return false;
    }
    pending_.Begin(std::move(callback));
    reload.Reset();
    // Cleared before the SDK call, because events raised inside it may already request and load
    // the next ad; clearing afterwards would wipe out that ad's flag.
    isLoaded = false;
    // A refusal is reported by the return value, so the pending show is ended here and the next ad
    // requested at once, without waiting for the back-off.
    if (!interstitial->Show()) {
        LogUtils::LogError("FacebookInter failed to show.");
        pending_.End(false);
        Request();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------- rewarded

void FacebookReward::CreateAndLoad(bv::SceneObject* hostObject, const std::string& id) {
    host = hostObject;
    REWARD_ID = id;
    reload.Reset();
    Request();
}

void FacebookReward::Request() {
    if (IsBlankId(REWARD_ID)) {
        LogUtils::LogError("FacebookReward is blank.");
        return;
    }
    reload.lastReload = bv::Time::time;
    isLoaded = false;
    didClose = false;
    rewardedVideoAd = std::make_shared<An::RewardedVideoAd>(REWARD_ID);
    An::RewardedVideoAd* ad = rewardedVideoAd.get();
    auto current = [this, ad] { return rewardedVideoAd.get() == ad; };
    clock_.Asked();
    ad->DidLoad = [this, current] {
        if (!current()) return;
        isLoaded = true;
        clock_.Answered(AdvertiserType::Facebook, SupportedAdTypes::Rewarded, true);
    };
    ad->DidFailWithError = [this](const std::string& msg) {
        LogUtils::Log("FacebookReward failed to load: " + msg);
        clock_.Answered(AdvertiserType::Facebook, SupportedAdTypes::Rewarded, false);
    };
    ad->DidLogImpressionValue = [this](const Sandbox::PaidValue& v) {
        ReportImpression({AdvertiserType::Facebook, SupportedAdTypes::Rewarded, REWARD_ID, v.valueMicros,
                          v.currency, v.precision});
    };
    ad->DidClose = [this, current] {
        if (!current() || didClose) return;
        didClose = true;
        // This network pays every closed video, watched to the end or not.
        pending_.Pay("", 0.0);
        // Pay comes before End so that the reward is handed over before the show is closed.
        // DidClose brings no reward details, which is why the amount is 0.0.
        pending_.End(true);
        rewardedVideoAd->Dispose();
        Request();
    };
    ad->LoadAd();
}

// Ready resets the limit to the base delay. Otherwise each retry triples it: with a base of 30,
// retries need more than 30, then 90, then 270 seconds since the latest request.
bool FacebookReward::Loaded() {
    if (IsBlankId(REWARD_ID)) return false;
    if (rewardedVideoAd && isLoaded) {
        reload.Reset();
        return true;
    }
    if (!reload.Due()) return false;
    LogUtils::LogError("FacebookReward not loaded. You have done {}s from: {}s to reload.", reload.total,
                       StorePref::TimeReloadAds());
    Request();
    reload.Grow();
    return false;
}

// Tests the flag directly instead of calling Loaded(), so a show attempt that finds nothing ready
// starts no reload. Both callbacks are then answered, the reward one first.
bool FacebookReward::Show(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) {
    if (!rewardedVideoAd || !isLoaded) {
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    pending_.Begin(std::move(callback), std::move(rewardCallback));
    isLoaded = false;
    if (!rewardedVideoAd->Show()) {
        LogUtils::LogError("FacebookReward failed to show.");
        // Closes the pending show as failed before Request prepares the next ad.
        pending_.Fail();
        Request();
        return false;
    }
    return true;
}

}  // namespace Brawlvane::Ads
