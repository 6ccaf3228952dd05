#pragma once
/// PartsAdapter: a network adapter made of three independent ad parts (banner, interstitial, rewarded
/// video) that answer the manager's calls themselves; the network's constructor sets them up.
#include <utility>

#include "ads/IAdsManager.h"

namespace Brawlvane::Ads {

template <typename Banner, typename Inter, typename Reward, AdvertiserType kType>
class PartsAdapter : public IAdsManager {
public:
    bool BannerLoaded() override { return banner.Loaded(); }
    bool InterLoaded() override { return inter.Loaded(); }
    bool RewardLoaded() override { return reward.Loaded(); }
    bool ShowBanner() override { return banner.Show(); }
    void HideBanner() override { banner.Hide(); }
    bool ShowInter(AdsEventHandler callback) override { return inter.Show(std::move(callback)); }
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override {
        return reward.Show(std::move(callback), std::move(rewardCallback));
    }
    AdvertiserType IsAdsType() override { return kType; }
    int Weight() override { return weight; }

    Banner banner;
    Inter inter;
    Reward reward;
    int weight = 0;
};

}  // namespace Brawlvane::Ads
