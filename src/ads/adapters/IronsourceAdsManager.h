#pragma once
/// IronsourceAdsManager: banner, interstitial and rewarded video on the ironSource agent.
#include <memory>

#include "ads/AdReports.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
#include "platform/sandbox/SandboxIronsource.h"

namespace Brawlvane::Ads {

class IronsourceAdsManager : public IAdsManager {
public:
    explicit IronsourceAdsManager(const AdvertiserSettings& setting, const AdPrivacy& privacy = {});
    void ApplyPrivacy(const AdPrivacy& privacy) override;
    ~IronsourceAdsManager() override;

    bool BannerLoaded() override { return bannerLoad; }
    /// Ready now; after a failed load the kit's back-off asks the agent again.
    bool InterLoaded() override;
    bool RewardLoaded() override;
    bool ShowBanner() override;
    void HideBanner() override;
    bool ShowInter(AdsEventHandler callback) override;
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override;
    AdvertiserType IsAdsType() override { return AdvertiserType::Ironsource; }
    int Weight() override { return weight; }
    /// Verbose agent logging (the start-up turns it on when the configuration asks for debugging).
    void SetAdaptersDebug(bool on) { adaptersDebug = on; }

    int weight = 0;
    bool bannerLoad = false;
    bool isShowing = false;
    bool adaptersDebug = false;
    bool gotReward() const { return reward_.earned(); }

private:
    std::shared_ptr<Sandbox::Ironsource::Agent> agent_;
    std::shared_ptr<Sandbox::Ironsource::Listener> listener_;
    PendingInter inter_;    // adsEventHandler
    PendingReward reward_;  // adsEventCloseHandler, rewardEventHandler
    ReloadBackOff interReload_;
    ReloadBackOff rewardReload_;
    LoadClock interClock_;
    LoadClock rewardClock_;
    void LoadInter();
};

}  // namespace Brawlvane::Ads
