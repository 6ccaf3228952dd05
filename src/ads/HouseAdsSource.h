#pragma once
/// Where the manager's house interstitials come from: DefaultAds, unless another source is plugged in
/// through BaseMobileAdsSDKManager::SetHouseAdsFactory (tests use a source with no entries).
#include "ads/IAdsManager.h"

namespace Brawlvane::Ads {

/// A house-ads source with no entries: never loaded, every show refused through its callback.
class NoHouseAds : public IAdsManager {
public:
    bool BannerLoaded() override { return false; }
    bool InterLoaded() override { return false; }
    bool RewardLoaded() override { return false; }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
    bool ShowInter(AdsEventHandler callback) override {
        if (callback) callback(false);
        return false;
    }
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override {
        if (callback) callback(false, false);
        if (rewardCallback) rewardCallback(false, "", 0.0);
        return false;
    }
    AdvertiserType IsAdsType() override { return AdvertiserType::Unknow; }
    int Weight() override { return 0; }
};

}  // namespace Brawlvane::Ads
