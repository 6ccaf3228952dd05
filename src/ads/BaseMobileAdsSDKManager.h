#pragma once
/// BaseMobileAdsSDKManager: the ads kit's public face. Gates every request, picks a network with an ad
/// ready and hands it the caller's callback; every request ends in its callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdCallbacks.h"
#include "ads/AdPicker.h"
#include "ads/AdReports.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/RemoteConfig.h"
#include "ads/ShowRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Brawlvane::Ads {

class BaseMobileAdsSDKManager : public bv::Behaviour {
public:
    /// Makes the house-ads source at initialisation on the platforms that have house ads.
    using HouseAdsFactory = std::function<std::unique_ptr<IAdsManager>(BaseMobileAdsSDKManager& host)>;

    /// The single manager: an existing one in the loaded scenes, else a new surviving "MobilesAdsManager".
    static BaseMobileAdsSDKManager* Instance();
    /// The manager if one was made this run, else null (never creates one).
    static BaseMobileAdsSDKManager* Existing() { return instance_.get(); }
    /// Loads the remote configuration and the settings, then callback(success). Refused (callback never
    /// called) once initialised or while an initialisation is running.
    static void InitSDK(const std::string& url, AdsEventHandler callback, bool logger);
    /// Negative times are refused; 0 means no time-out.
    static void SetTimeOut(int time);
    static bool IsEnableLogger();
    /// Standard Base64 of the UTF-8 text without "=".
    static std::string Base64Encode(const std::string& plainText);
    /// Replaces the house-ads network (tests); empty: back to DefaultAds.
    static void SetHouseAdsFactory(HouseAdsFactory factory);

    /// Hook for the game side; the base only logs.
    virtual void InitDone(const std::vector<Ads::AdvertiserSettings>& advertiserSettings, bool isTestAdsMode);

    void ActionInter(AdsEventHandler callback) { ActionInter("", std::move(callback)); }
    void ActionInter(const std::string& eventName, AdsEventHandler callback);
    void ActionReward(RewardEventCloseHandler callback) { ActionReward("", std::move(callback), nullptr); }
    void ActionReward(const std::string& eventName, RewardEventCloseHandler callback) {
        ActionReward(eventName, std::move(callback), nullptr);
    }
    void ActionReward(const std::string& eventName, RewardEventCloseHandler callback,
                      RewardEventHandler rewardCallback);

    void ShowInterstitial(AdsEventHandler callback, bool isNext);
    void ShowRewardedVideo(RewardEventCloseHandler callback, RewardEventHandler rewardCallback, bool isNext);
    void ShowBanner(bool isNext);
    void HideBanner();

    bool InterstitialIsReady();
    bool RewardVideoIsReady();
    bool BannerIsReady();
    /// Ads not removed and the minimum level reached (interstitials and banners).
    bool CanShowAds();
    void RemoveAds(bool remove);
    /// The player's answer to the consent screen (stored), and whether the game's audience is
    /// child-directed (for this run; it only ever adds to the asset's flag). Allowed before
    /// initialisation; told to every live network at once and to every network made later.
    void SetPrivacy(bool userConsent, bool childDirected);
    /// The player's "do not sell or share my data" (stored), told like the consent.
    void SetDoNotSell(bool doNotSell);
    /// What a network is told now.
    AdPrivacy PrivacyFor(AdvertiserType network) const;

    bool isTestAdsMode() const { return adSettings_ && adSettings_->isTestAdsMode; }
    bool isInitialized() const { return isInitialized_; }
    /// The configuration request of this launch is still waiting for its reply.
    bool configurationInFlight() const { return initializing_; }
    /// What the configuration step of this launch did (valid once initialised).
    const ConfigurationOutcome& configuration() const { return configuration_; }

    /// Told when each interstitial or rewarded request ends (after the game's callback).
    void OnRequestEnd(std::function<void(const AdRequestEnd&)> observer) {
        requestObservers_.push_back(std::move(observer));
    }
    /// One impression from a network's paid event: the analytics event "AdImpression".
    void Impression(const AdImpression& impression);
    /// One load answered: "AdFill" or "AdNoFill" with the network, the format and the latency.
    void Load(AdvertiserType network, SupportedAdTypes format, bool filled, float seconds);
    /// Ends overdue requests and held closes.
    void Update() override;

    void addAnalyticListener(std::shared_ptr<IAnalyticListener> listener);
    void removeAnalyticListener(const std::shared_ptr<IAnalyticListener>& listener);

    /// The live adapter list, in mediation order; the start-up appends to it.
    std::vector<std::unique_ptr<IAdsManager>>& AdsManagerList() { return adsManagers_; }
    /// The loaded settings' entries, sorted by weight; empty before initialisation.
    std::vector<Ads::AdvertiserSettings>& AdvertiserSettings();
    AdSettings* adSettings() const { return adSettings_; }
    IAdsManager* defaultAds() const { return defaultAds_.get(); }
    /// Replaces the weighted pick's random source (tests).
    void SetWeightDraw(AdPicker::Draw draw) { draw_ = std::move(draw); }

    ~BaseMobileAdsSDKManager() override;

private:
    void CompleteInit();
    bool AdapterListGuard();
    IAdsManager* Pick(SupportedAdTypes type, bool isNext);
    void SendEvent(const std::string& action, const std::string& message);
    float Now() const;
    /// The clock of shows: unscaled, so a paused game still ends an ad whose close never came.
    static float Clock();
    static float ShowTimeout();
    void Refuse(SupportedAdTypes format, AdsEventHandler callback);
    void RefuseReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback);
    std::shared_ptr<ShowRequest> Track(ShowRequest request);
    void RequestEnded(const AdRequestEnd& end);
    /// The format's frequency cap is reached.
    bool Capped(SupportedAdTypes format);
    void CountShow(SupportedAdTypes format);
    void TellNetworks();

    static bv::Ref<BaseMobileAdsSDKManager> instance_;

    std::vector<std::unique_ptr<IAdsManager>> adsManagers_;
    std::vector<std::shared_ptr<IAnalyticListener>> analyticListeners_;
    bool isInitialized_ = false;
    bool initializing_ = false;
    ConfigurationOutcome configuration_;
    AdSettings* adSettings_ = nullptr;
    std::unique_ptr<IAdsManager> defaultAds_;
    int interSinceHouseAd_ = 0;
    bool interShown_ = false;  // a time of 0 is a real time, not "never"
    float lastInterTime_ = 0.0f;
    PickCursors cursors_;
    int requests_ = 0;
    bool childDirected_ = false;
    std::vector<std::shared_ptr<ShowRequest>> active_;
    std::vector<std::function<void(const AdRequestEnd&)>> requestObservers_;
    std::vector<float> capShows_[2];  // interstitial, rewarded: times of shows inside the cap's period
    AdPicker::Draw draw_;
};

}  // namespace Brawlvane::Ads
