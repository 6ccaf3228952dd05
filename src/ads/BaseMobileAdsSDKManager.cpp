/*
 * Runs the kit's one manager: it starts the kit from the configuration and turns each request for
 * an ad into a show on a chosen network. InitSDK fetches the configuration, and CompleteInit then
 * loads the settings that interstitials and banners require. A full-screen request passes its
 * gates, gets an adapter from Pick and is kept in active_ as a ShowRequest, which Update ticks
 * until it has ended. Ended and refused requests reach the observers through RequestEnded, while
 * analytics listeners are told through SendEvent. In the editor, requests are answered at once
 * without a ShowRequest.
 */
#include "ads/BaseMobileAdsSDKManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsKitState.h"
#include "ads/Consent.h"
#include "ads/DefaultAds.h"
#include "ads/KitPrefs.h"
#include "ads/KitRandom.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/Purchases.h"
#include "ads/RemoteConfig.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"
#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

namespace Brawlvane::Ads {

bv::Ref<BaseMobileAdsSDKManager> BaseMobileAdsSDKManager::instance_;

namespace {

BaseMobileAdsSDKManager::HouseAdsFactory& HouseFactory() {
    static BaseMobileAdsSDKManager::HouseAdsFactory f;
    return f;
}

}  // namespace

BaseMobileAdsSDKManager::~BaseMobileAdsSDKManager() = default;

// Looks in three places: the cached reference, then the live objects, then a newly created object.
// Because it creates one when needed, code that only wants to report to a manager uses Existing
// instead.
BaseMobileAdsSDKManager* BaseMobileAdsSDKManager::Instance() {
    if (auto* m = instance_.get()) return m;
    BaseMobileAdsSDKManager* found = nullptr;
    bv::Engine::Get().ForEachLiveObject([&](bv::SceneObject* obj) {
        // An object being destroyed is skipped; caching its manager would hand out one that is
        // about to vanish. Of several managers, the first one visited is kept.
        if (!found && !obj->destroying()) found = obj->GetComponent<BaseMobileAdsSDKManager>();
    });
    if (!found) {
        bv::SceneObject* obj = bv::SceneObject::Create("MobilesAdsManager");
        bv::DontDestroyOnLoad(obj);
        found = obj->AddComponent<BaseMobileAdsSDKManager>();
    } else {
        // A manager placed in a scene must outlive that scene too: the kit lives for the whole run.
        bv::DontDestroyOnLoad(found->transform()->root()->gameObject());
    }
    instance_ = found;
    return found;
}

// Starts the kit once; the work continues in the routine after this call returns. A call that is
// turned away because a start is running or done does not run its callback. After CompleteInit
// fails for lack of settings both flags are false, so a later call may try again.
void BaseMobileAdsSDKManager::InitSDK(const std::string& url, AdsEventHandler callback, bool logger) {
    BaseMobileAdsSDKManager* self = Instance();
    // A second start while the first is still fetching would count the launch twice and load twice.
    if (self->isInitialized_ || self->initializing_) {
        LogUtils::LogError("AdsSDK is Initialized......");
        return;
    }
    // Set before the routine starts and cleared in CompleteInit, so it covers the whole wait for
    // the reply.
    self->initializing_ = true;
    AdsKitState::loggerEnabled = logger;
    bv::Ref<BaseMobileAdsSDKManager> ref(self);
    self->StartRoutine(RemoteConfig::FetchConfiguration(
        url, [ref, callback = std::move(callback)](const ConfigurationOutcome& outcome) {
            BaseMobileAdsSDKManager* m = ref.get();
            // With the manager gone there is nothing to complete, and the caller's callback is not
            // run.
            if (!m) return;
            m->configuration_ = outcome;
            // When nothing was requested, the caller's logger choice stands. Otherwise the stored
            // debug setting is consulted, before CompleteInit so that its log lines already follow
            // the result.
            if (outcome.result != ConfigurationResult::NotRequested)
                AdsKitState::loggerEnabled = StorePref::DebugLogging(AdsKitState::loggerEnabled);
            m->CompleteInit();
            // A launch that asks for no configuration counts as a success. CompleteInit has run in
            // either case, so the callback can already ask for ads, even when ok is false.
            const bool ok = outcome.result == ConfigurationResult::NotRequested ||
                            outcome.result == ConfigurationResult::Received;
            if (callback) callback(ok);
        }));
}

void BaseMobileAdsSDKManager::CompleteInit() {
    initializing_ = false;
    adSettings_ = StorePref::LoadAdsettings();
    // isInitialized_ stays false here, and with no settings interstitials and banners are refused.
    if (!adSettings_) {
        LogUtils::LogError(
            "Ads Plugin is not properly configured. Go to Pexon/MobileAds to set up the plugin. See the "
            "documentation");
        return;
    }
    auto& list = adSettings_->advertiserSettings;
    // Lowest weight first, and stable so that equal weights keep their order in the asset: Admob
    // 20, Unity 10, Vungle 10 becomes Unity, Vungle, Admob. The list is sorted in place, so
    // AdvertiserSettings() hands out this order too.
    std::stable_sort(list.begin(), list.end(),
                     [](const Ads::AdvertiserSettings& a, const Ads::AdvertiserSettings& b) {
                         return a.weight < b.weight;
                     });
    if (MobileAdsConst::HasHouseAds()) {
        auto& factory = HouseFactory();
        defaultAds_ = factory ? factory(*this) : std::make_unique<DefaultAds>(*this);
    }
    isInitialized_ = true;
    LogUtils::LogWarning(
        "======== AdsManager  AdsSDK Inited || AdsTest: {}  Debug: {} - Ads Added Size: {} ======",
        KitText::BoolText(adSettings_->isTestAdsMode), KitText::BoolText(AdsKitState::loggerEnabled),
        adsManagers_.size());
}

void BaseMobileAdsSDKManager::SetTimeOut(int time) {
    if (time < 0) {
        LogUtils::LogError("time must be greater than zero.");
        return;
    }
    AdsKitState::requestTimeoutSeconds = time;
}

bool BaseMobileAdsSDKManager::IsEnableLogger() { return AdsKitState::loggerEnabled; }
std::string BaseMobileAdsSDKManager::Base64Encode(const std::string& plainText) {
    return VantorUtils::Base64Encode(plainText);
}
// Has to be set before CompleteInit, which reads the factory once when it makes the house ads.
void BaseMobileAdsSDKManager::SetHouseAdsFactory(HouseAdsFactory factory) {
    HouseFactory() = std::move(factory);
}

void BaseMobileAdsSDKManager::InitDone(const std::vector<Ads::AdvertiserSettings>&, bool) {
    LogUtils::LogWarning("AdsSDK NotImplemented.");
}

// Callers get a reference they can write through. Without settings it is a shared list, emptied on
// each call so that entries added through an earlier reference do not show up as networks.
std::vector<Ads::AdvertiserSettings>& BaseMobileAdsSDKManager::AdvertiserSettings() {
    static std::vector<Ads::AdvertiserSettings> none;
    if (!adSettings_) {
        none.clear();
        return none;
    }
    return adSettings_->advertiserSettings;
}

float BaseMobileAdsSDKManager::Now() const { return bv::Time::time; }

// ---------------------------------------------------------------------------------------------- requests

void BaseMobileAdsSDKManager::ActionInter(const std::string& eventName, AdsEventHandler callback) {
    // Events are filtered first; an accepted one still goes through the gates of ShowInterstitial,
    // so acceptance does not promise an ad.
    if (StorePref::EventInterAccepts(eventName)) {
        ShowInterstitial(std::move(callback), false);
        return;
    }
    Refuse(SupportedAdTypes::Interstitial, std::move(callback));
    LogUtils::LogWarning("AdsManager disable show inter ");
}

void BaseMobileAdsSDKManager::ActionReward(const std::string& eventName, RewardEventCloseHandler callback,
                                           RewardEventHandler rewardCallback) {
    if (StorePref::EventRewardAccepts(eventName)) {
        ShowRewardedVideo(std::move(callback), std::move(rewardCallback), false);
        return;
    }
    RefuseReward(std::move(callback), std::move(rewardCallback));
    LogUtils::LogWarning("AdsManager disable show rewardvideo");
}

// Gives a refused request a number and an end of its own, so observers can account for it like a
// shown one. The number is taken before the callback runs: if request 5 is refused and its
// callback asks again and is refused too, that one is 6, and its end is reported before the end of
// 5.
void BaseMobileAdsSDKManager::Refuse(SupportedAdTypes format, AdsEventHandler callback) {
    AdRequestEnd end;
    end.request = ++requests_;
    end.format = format;
    if (callback) {
        ++end.closes;
        callback(false);
    }
    RequestEnded(end);
}

// The close callback runs first, then the reward callback with earned false, and the observers
// hear last. Only the close callback raises closes.
void BaseMobileAdsSDKManager::RefuseReward(RewardEventCloseHandler callback,
                                           RewardEventHandler rewardCallback) {
    AdRequestEnd end;
    end.request = ++requests_;
    end.format = SupportedAdTypes::Rewarded;
    if (callback) {
        ++end.closes;
        callback(false, false);
    }
    if (rewardCallback) rewardCallback(false, "", 0.0);
    RequestEnded(end);
}

// Ownership is shared between active_ and the callbacks given to the adapter, so a network event
// that comes after Update has dropped the request still reaches a live object. Track before
// calling the adapter, since it may answer from inside the call.
std::shared_ptr<ShowRequest> BaseMobileAdsSDKManager::Track(ShowRequest request) {
    auto kept = std::make_shared<ShowRequest>(std::move(request));
    active_.push_back(kept);
    return kept;
}

void BaseMobileAdsSDKManager::Update() {
    if (active_.empty()) return;
    const float now = Clock();
    // A copy: ending a request runs the game's callback, which may ask for the next ad.
    auto active = active_;
    for (auto& r : active) r->Tick(now);
    // Removes from active_ itself, not from the copy, so requests added by callbacks during the
    // ticks stay.
    std::erase_if(active_, [](const std::shared_ptr<ShowRequest>& r) { return r->ended(); });
}

// The time base of ShowRequest: its start, ticks, rewards and closes must all use this clock. Caps
// use Now() instead, and values of the two must not be mixed.
float BaseMobileAdsSDKManager::Clock() { return bv::Time::unscaledTime; }

float BaseMobileAdsSDKManager::ShowTimeout() { return static_cast<float>(StorePref::ShowTimeout()); }

void BaseMobileAdsSDKManager::RequestEnded(const AdRequestEnd& end) {
    // A copy, so an observer may change the list while it is being told.
    auto observers = requestObservers_;
    for (auto& o : observers) o(end);
}

// Sliding window over the times of past shows. With a count of 3 in 60 seconds and shows at 10, 20
// and 30, a request at 65 is capped; at 70 the first is exactly 60 old and drops out, leaving 2,
// so the request passes.
bool BaseMobileAdsSDKManager::Capped(SupportedAdTypes format) {
    const FrequencyCap cap = StorePref::Cap(format);
    if (!cap.Limits()) return false;
    auto& shown = capShows_[format == SupportedAdTypes::Rewarded ? 1 : 0];
    const float now = Now();
    std::erase_if(shown, [&](float t) { return now - t >= static_cast<float>(cap.periodSeconds); });
    if (static_cast<int>(shown.size()) < cap.count) return false;
    LogUtils::Log("AdsManager {} capped: {} shown in the last {} seconds", bv::EnumName(format), shown.size(),
                  cap.periodSeconds);
    return true;
}

void BaseMobileAdsSDKManager::CountShow(SupportedAdTypes format) {
    // Without a limit nothing is recorded, because Capped, which trims the list, returns before
    // trimming and the list would only grow.
    if (StorePref::Cap(format).Limits())
        capShows_[format == SupportedAdTypes::Rewarded ? 1 : 0].push_back(Now());
}

void BaseMobileAdsSDKManager::ShowInterstitial(AdsEventHandler callback, bool isNext) {
    // The cap comes last, so a request already refused for another reason does not also log a cap.
    if (!CanShowAds() || !adSettings_ || Capped(SupportedAdTypes::Interstitial)) {
        Refuse(SupportedAdTypes::Interstitial, std::move(callback));
        return;
    }
    // lastInterTime_ means nothing before the first show, hence the flag. With an interval of 30
    // seconds, a request 20 seconds after the last show is refused and one after exactly 30
    // passes.
    if (interShown_) {
        const float elapsed = VantorUtils::SpentSeconds(lastInterTime_);
        if (elapsed < static_cast<float>(StorePref::TimeShowAds())) {
            LogUtils::Log("AdsManager can't show. Time: {}. Ads will show after: {} seconds", elapsed,
                          StorePref::TimeShowAds());
            Refuse(SupportedAdTypes::Interstitial, std::move(callback));
            return;
        }
    }
    if (MobileAdsConst::IsEditor()) {
        if (callback) callback(true);
        interShown_ = true;
        lastInterTime_ = Now();
        LogUtils::LogError(" Ignore Close Inter Ads by Editor {}", MobileAdsConst::PlatformName());
        return;
    }
    if (defaultAds_ && defaultAds_->InterLoaded()) {
        const bool houseFirst = StorePref::DftAdsISHighLevel();
        // House ads go first when set to the high level; otherwise they take a turn after enough
        // network shows. With a count of 3, three network interstitials bring the counter to 3,
        // the next request gets the house ad and the counter returns to 0.
        if (houseFirst || interSinceHouseAd_ >= StorePref::DftAdsCount()) {
            if (!houseFirst) interSinceHouseAd_ = 0;
            // No network serves a house ad, so the request carries Unknow.
            auto request = Track(ShowRequest::Inter(++requests_, AdvertiserType::Unknow, Clock(),
                                                    ShowTimeout(), std::move(callback),
                                                    [this](const AdRequestEnd& e) { RequestEnded(e); }));
            CountShow(SupportedAdTypes::Interstitial);
            // A false return means that nothing is shown; closing the request here answers the
            // game without depending on a callback from the ad.
            if (!defaultAds_->ShowInter([request](bool ok) { request->OnClose(ok, false, Clock()); }))
                request->OnClose(false, false, Clock());
            return;
        }
    }
    const std::size_t count = adsManagers_.size();
    IAdsManager* adapter = Pick(SupportedAdTypes::Interstitial, isNext);
    if (!adapter) {
        LogUtils::Log("AdsManager Failed Show Inter from: {} ads", count);
        Refuse(SupportedAdTypes::Interstitial, std::move(callback));
        SendEvent("FailedInter", "TotalInterAds: " + std::to_string(count));
        return;
    }
    ++interSinceHouseAd_;
    interShown_ = true;
    lastInterTime_ = Now();
    CountShow(SupportedAdTypes::Interstitial);
    const AdvertiserType type = adapter->IsAdsType();
    const char* network = bv::EnumName(type);
    LogUtils::Log("AdsManager Interstitial loaded from {}, callback: {}", network,
                  KitText::BoolText(static_cast<bool>(callback)));
    // Built now and captured by value, because the request ends after this function has returned
    // and the number of adapters may have changed by then.
    const std::string about = "TotalInterAds: " + std::to_string(count) + " - AdsType: " + network;
    // The event goes out when the request ends: a show that fails is reported as failed.
    auto request = Track(ShowRequest::Inter(
        ++requests_, type, Clock(), ShowTimeout(), std::move(callback), [this, about](const AdRequestEnd& e) {
            // Analytics listeners are told before the request observers. Any outcome other than
            // Shown goes out as failed.
            SendEvent(e.outcome == ShowOutcome::Shown ? "SuccessInter" : "FailedInter", about);
            RequestEnded(e);
        }));
    if (!adapter->ShowInter([request](bool success) { request->OnClose(success, false, Clock()); }))
        request->OnClose(false, false, Clock());
}

void BaseMobileAdsSDKManager::ShowRewardedVideo(RewardEventCloseHandler callback,
                                                RewardEventHandler rewardCallback, bool isNext) {
    // Only the cap can refuse a rewarded video before the pick. CanShowAds is not asked, so a
    // player who removed ads or is below the level can still earn rewards.
    if (Capped(SupportedAdTypes::Rewarded)) {
        RefuseReward(std::move(callback), std::move(rewardCallback));
        return;
    }
    if (MobileAdsConst::IsEditor()) {
        if (rewardCallback) rewardCallback(true, "", 0.0);
        if (callback) callback(true, true);
        LogUtils::LogError(" Ignore Close Reward Ads by Editor {}", MobileAdsConst::PlatformName());
        return;
    }
    const std::size_t count = adsManagers_.size();
    IAdsManager* adapter = Pick(SupportedAdTypes::Rewarded, isNext);
    if (!adapter) {
        LogUtils::Log("AdsManager Failed Show Reward Video from: {} ads", count);
        RefuseReward(std::move(callback), std::move(rewardCallback));
        SendEvent("FailedReward", "TotalRewardAds: " + std::to_string(count));
        return;
    }
    CountShow(SupportedAdTypes::Rewarded);
    const AdvertiserType type = adapter->IsAdsType();
    const char* network = bv::EnumName(type);
    LogUtils::Log("AdsManager Rewarded video loaded from {}, callback: {} - rewardCallback: {}", network,
                  KitText::BoolText(static_cast<bool>(callback)),
                  KitText::BoolText(static_cast<bool>(rewardCallback)));
    const std::string about = "TotalRewardAds: " + std::to_string(count) + " - AdsType: " + network;
    // Close and reward events both lead to this one request, which can therefore settle them
    // together in whatever order the network sends them.
    auto request = Track(ShowRequest::Reward(
        ++requests_, type, Clock(), ShowTimeout(), std::move(callback), std::move(rewardCallback),
        [this, about](const AdRequestEnd& e) {
            SendEvent(e.outcome == ShowOutcome::Shown ? "SuccessReward" : "FailedReward", about);
            RequestEnded(e);
        }));
    const bool showing = adapter->ShowReward(
        [request](bool s, bool got) { request->OnClose(s, got, Clock()); },
        [request](bool s, const std::string& t, double a) { request->OnReward(s, t, a, Clock()); });
    if (!showing) request->OnClose(false, false, Clock());
}

void BaseMobileAdsSDKManager::ShowBanner(bool isNext) {
    if (!CanShowAds() || !adSettings_) return;
    // Hides the banners of all networks before picking, so the previous network's banner does not
    // stay beside the new one. If the pick then fails, no banner is left on screen.
    HideBanner();
    const std::size_t count = adsManagers_.size();
    IAdsManager* adapter = Pick(SupportedAdTypes::Banner, isNext);
    if (!adapter) {
        LogUtils::Log("AdsManager Failed Show Banner: {} ads", count);
        SendEvent("FailedBaner", "TotalBannerAds: " + std::to_string(count));
        return;
    }
    const char* network = bv::EnumName(adapter->IsAdsType());
    LogUtils::Log("AdsManager Banner loaded from {}", network);
    adapter->ShowBanner();
    SendEvent("SuccessBaner", "TotalBannerAds: " + std::to_string(count) + " - AdsType: " + network);
}

void BaseMobileAdsSDKManager::HideBanner() {
    if (!AdapterListGuard() || !adSettings_) return;
    for (auto& a : adsManagers_) a->HideBanner();
}

// Tells only whether an ad is loaded: level, removed ads, cap and interval are not checked, so a
// show may still be refused after true. House ads count here only at the high level.
bool BaseMobileAdsSDKManager::InterstitialIsReady() {
    if (StorePref::DftAdsISHighLevel() && defaultAds_ && defaultAds_->InterLoaded()) return true;
    return std::any_of(adsManagers_.begin(), adsManagers_.end(), [](auto& a) { return a->InterLoaded(); });
}
bool BaseMobileAdsSDKManager::RewardVideoIsReady() {
    return std::any_of(adsManagers_.begin(), adsManagers_.end(), [](auto& a) { return a->RewardLoaded(); });
}
bool BaseMobileAdsSDKManager::BannerIsReady() {
    return std::any_of(adsManagers_.begin(), adsManagers_.end(), [](auto& a) { return a->BannerLoaded(); });
}

bool BaseMobileAdsSDKManager::CanShowAds() {
    if (StorePref::IsRemovedAds()) {
        LogUtils::LogError("======== Ads Removed  ======");
        return false;
    }
    const int need = StorePref::LevelShowAds();
    // A level of 0 or less switches the gate off. With 5 required, level 4 is refused and level 5
    // passes.
    if (need <= 0) return true;
    const int current = StorePref::CurrentLevel();
    if (current >= need) return true;
    LogUtils::LogError("======== Need level {} to show ads, current level: {} ======", need, current);
    return false;
}

void BaseMobileAdsSDKManager::RemoveAds(bool remove) {
    Purchases::SetAdsRemoved(remove);
    // Passing false lifts the block but does not bring a banner back; that takes a new ShowBanner.
    if (remove) HideBanner();
}

void BaseMobileAdsSDKManager::SetPrivacy(bool userConsent, bool childDirected) {
    // Stored at once, initialised or not: the networks made later start from it.
    Consent::SetAnswer(userConsent);
    // Once true it stays true for this manager: a later call with false changes the consent answer
    // only.
    childDirected_ = childDirected_ || childDirected;
    TellNetworks();
}

void BaseMobileAdsSDKManager::SetDoNotSell(bool doNotSell) {
    Consent::SetDoNotSell(doNotSell);
    TellNetworks();
}

// Begins with the player's general answer and can only tighten it for one network. If Unity's
// entry is directed at children, Unity is told so and its Personalised() is false even with
// consent, while Admob keeps the general answer.
AdPrivacy BaseMobileAdsSDKManager::PrivacyFor(AdvertiserType network) const {
    AdPrivacy p = Consent::PrivacyFor(adSettings_, nullptr, childDirected_);
    if (!adSettings_) return p;
    // Two entries of one network share its SDK: child-directed when either says so.
    for (const auto& e : adSettings_->advertiserSettings)
        if (e.advertiser == network && e.directedForChildren) p.childDirected = true;
    return p;
}

void BaseMobileAdsSDKManager::TellNetworks() {
    for (auto& adapter : adsManagers_) adapter->ApplyPrivacy(PrivacyFor(adapter->IsAdsType()));
}

void BaseMobileAdsSDKManager::addAnalyticListener(std::shared_ptr<IAnalyticListener> listener) {
    // Null is ignored, but duplicates are not: a listener added twice is told twice and must be
    // removed twice, since removal erases one entry.
    if (listener) analyticListeners_.push_back(std::move(listener));
}
void BaseMobileAdsSDKManager::removeAnalyticListener(const std::shared_ptr<IAnalyticListener>& listener) {
    auto it = std::find(analyticListeners_.begin(), analyticListeners_.end(), listener);
    if (it != analyticListeners_.end()) analyticListeners_.erase(it);
}

// ---------------------------------------------------------------------------------------------- picking

bool BaseMobileAdsSDKManager::AdapterListGuard() {
    // Once initialised, an empty list passes too.
    if (isInitialized_ || !adsManagers_.empty()) return true;
    LogUtils::LogError("======== AdsManager List is empty  ======");
    return false;
}

// The mode decides what counts: by percentage the weights do and isNext is ignored; in list order
// isNext and the cursors do. Without settings, list order applies.
IAdsManager* BaseMobileAdsSDKManager::Pick(SupportedAdTypes type, bool isNext) {
    if (!AdapterListGuard()) return nullptr;
    if (adSettings_ && adSettings_->mediationMode == MediationMode::PercentMediation) {
        // Made only when no draw has been set, so one supplied earlier is kept. The upper bound is
        // total - 1 because that is the highest number a Draw may return.
        if (!draw_) draw_ = [](int total) { return KitRandom::Range(0, total - 1); };
        return AdPicker::PickByWeight(adsManagers_, type, draw_);
    }
    return AdPicker::PickInOrder(adsManagers_, type, isNext, cursors_);
}

void BaseMobileAdsSDKManager::Impression(const AdImpression& i) {
    SendEvent("AdImpression", std::string("network: ") + bv::EnumName(i.network) +
                                  " - format: " + bv::EnumName(i.format) + " - placement: " + i.placement +
                                  " - valueMicros: " + std::to_string(i.valueMicros) +
                                  " - currency: " + i.currency + " - precision: " + i.precision);
}

void BaseMobileAdsSDKManager::Load(AdvertiserType network, SupportedAdTypes format, bool filled,
                                   float seconds) {
    // Rounded to the nearest millisecond rather than cut off: 0.2996 seconds is sent as 300.
    SendEvent(filled ? "AdFill" : "AdNoFill",
              std::string("network: ") + bv::EnumName(network) + " - format: " + bv::EnumName(format) +
                  " - latencyMs: " + std::to_string(std::lround(seconds * 1000.0f)));
}

void BaseMobileAdsSDKManager::SendEvent(const std::string& action, const std::string& message) {
    // A copy: a listener may register or remove listeners while being told.
    auto listeners = analyticListeners_;
    // The copy also shares ownership, so a listener removed during this loop stays alive and still
    // gets this event.
    for (auto& l : listeners) l->LogEvent(action, message);
}

}  // namespace Brawlvane::Ads
