#pragma once
/// Networks the kit names but does not integrate: never loaded, so never picked. A show that reaches
/// one anyway is refused through its callbacks, like any other refusal.
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"

namespace Brawlvane::Ads {

template <AdvertiserType Type>
class PlaceholderAdapter : public IAdsManager {
public:
    PlaceholderAdapter() = default;
    explicit PlaceholderAdapter(const AdvertiserSettings&) {}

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
        if (rewardCallback) rewardCallback(false, "", 0.0);
        if (callback) callback(false, false);
        return false;
    }
    AdvertiserType IsAdsType() override { return Type; }
    int Weight() override { return 100; }
};

}  // namespace Brawlvane::Ads
