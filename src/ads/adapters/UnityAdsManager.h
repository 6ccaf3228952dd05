#pragma once
/// UnityAdsManager: placements for banner, interstitial and rewarded video on the Unity Ads agent.
#include <memory>

#include "ads/AdReports.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
#include "platform/sandbox/SandboxUnityAds.h"

namespace Brawlvane::Ads {

class UnityAdsManager : public IAdsManager {
public:
    /// Nothing is set up (and the weight is 0) without a game id in slot 3.
    UnityAdsManager(const AdvertiserSettings& setting, bool isTestAdsMode, const AdPrivacy& privacy = {});
    void ApplyPrivacy(const AdPrivacy& privacy) override;

    bool BannerLoaded() override;
    bool InterLoaded() override;
    bool RewardLoaded() override;
    bool ShowBanner() override;
    void HideBanner() override;
    bool ShowInter(AdsEventHandler callback) override;
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override;
    AdvertiserType IsAdsType() override { return AdvertiserType::Unity; }
    int Weight() override { return weight; }

    AdvertiserSettings setting;
    int weight = 0;
    bool isShowing = false;

private:
    bool Ready(InfoAdsType slot) const;
    /// A video placement's readiness; after a failed load the kit's back-off asks again.
    bool ReadyOrReload(InfoAdsType slot, bool showing, ReloadBackOff& reload);
    void Finished(const std::string& placementId, Sandbox::UnityAds::ShowResult result);
    std::shared_ptr<Sandbox::UnityAds::Agent> agent_;
    std::shared_ptr<Sandbox::UnityAds::Listener> listener_;
    PendingInter inter_;    // adsEventHandler
    PendingReward reward_;  // adsEventCloseHandler, rewardEventHandler
    ReloadBackOff interReload_;
    ReloadBackOff rewardReload_;
    LoadClock interClock_;
    LoadClock rewardClock_;
    /// Asks for a video placement, timing its answer.
    void LoadVideo(InfoAdsType slot);
    LoadClock* ClockOf(const std::string& placementId);
};

}  // namespace Brawlvane::Ads
