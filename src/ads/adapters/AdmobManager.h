#pragma once
/// AdmobManager: banner, interstitial and rewarded video on the AdMob network, with reload back-off.
#include <memory>
#include <string>

#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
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
};

class AdmobManager : public IAdsManager {
public:
    explicit AdmobManager(const AdvertiserSettings& setting);

    bool BannerLoaded() override { return banner.Loaded(); }
    bool InterLoaded() override { return inter.Loaded(); }
    bool RewardLoaded() override { return reward.Loaded(); }
    bool ShowBanner() override { return banner.Show(); }
    void HideBanner() override { banner.Hide(); }
    bool ShowInter(AdsEventHandler callback) override { return inter.Show(std::move(callback)); }
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override {
        return reward.Show(std::move(callback), std::move(rewardCallback));
    }
    AdvertiserType IsAdsType() override { return AdvertiserType::Admob; }
    int Weight() override { return weight; }

    AdmobBaner banner;
    AdmobInter inter;
    AdmobReward reward;
    int weight = 0;
};

}  // namespace Brawlvane::Ads
