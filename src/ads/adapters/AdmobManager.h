#pragma once
/// AdmobManager: banner, interstitial and rewarded video on the AdMob network, with reload back-off.
#include <memory>
#include <string>

#include "ads/AdReports.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
#include "ads/adapters/PartsAdapter.h"
#include "platform/sandbox/SandboxAdmob.h"

namespace Brawlvane::Ads {

class AdmobBaner {
public:
    void CreateAndLoad(const std::string& id, int position);
    bool Show();
    void Hide();
    bool Loaded() const { return bannerView && isLoaded; }

    std::string BANNER_ID;
    std::shared_ptr<Sandbox::Admob::BannerView> bannerView;
    bool isLoaded = false;
    bool isShowing = false;
};

class AdmobInter {
public:
    void CreateAndLoad(const std::string& id);
    /// Loaded now; past the reload limit it requests again and lengthens the limit.
    bool Loaded();
    bool Show(AdsEventHandler callback);

    std::string INTERSTITIAL_ID;
    std::shared_ptr<Sandbox::Admob::InterstitialAd> interstitial;
    ReloadBackOff reload;  // lastReloadInter, TOTAL_TIME_RELOAD

private:
    void Request();
    PendingInter pending_;
    LoadClock clock_;
};

class AdmobReward {
public:
    void CreateAndLoad(const std::string& id);
    bool Loaded();
    bool Show(RewardEventCloseHandler callback, RewardEventHandler rewardCallback);
    bool gotReward() const { return pending_.earned(); }

    std::string REWARD_ID;
    std::shared_ptr<Sandbox::Admob::RewardedAd> rewardBasedVideo;
    ReloadBackOff reload;  // lastReloadReward, TOTAL_TIME_RELOAD

private:
    void Request();
    PendingReward pending_;
    LoadClock clock_;
    // The ad on screen, kept alive until the next show so its late reward still arrives.
    std::shared_ptr<Sandbox::Admob::RewardedAd> shownAd_;
    const Sandbox::Admob::RewardedAd* shown_ = nullptr;
};

class AdmobManager : public PartsAdapter<AdmobBaner, AdmobInter, AdmobReward, AdvertiserType::Admob> {
public:
    explicit AdmobManager(const AdvertiserSettings& setting, const AdPrivacy& privacy = {});
    void ApplyPrivacy(const AdPrivacy& privacy) override;
};

}  // namespace Brawlvane::Ads
