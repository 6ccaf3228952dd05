#pragma once
/// RefusingAds: an ads source that never loads; a show that reaches it anyway is refused through its
/// callbacks (for rewarded video: no reward, then the close), like any other refusal.
#include "ads/IAdsManager.h"

namespace Brawlvane::Ads {

class RefusingAds : public IAdsManager {
public:
    bool BannerLoaded() override { return false; }
    bool InterLoaded() override { return false; }
    bool RewardLoaded() override { return false; }
    bool ShowBanner() override { return false; }
    // Nothing is ever requested, so there is nothing to personalise.
    void ApplyPrivacy(const AdPrivacy&) override {}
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
};

}  // namespace Brawlvane::Ads
