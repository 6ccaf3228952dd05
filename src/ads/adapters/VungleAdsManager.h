#pragma once
/// VungleAdsManager: banner, interstitial and rewarded placements on the Vungle agent.
#include <memory>
#include <string>

#include "ads/AdReports.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
#include "platform/sandbox/SandboxVungle.h"

namespace Brawlvane::Ads {

class VungleAdsManager : public IAdsManager {
public:
    explicit VungleAdsManager(const AdvertiserSettings& setting, const AdPrivacy& privacy = {});
    void ApplyPrivacy(const AdPrivacy& privacy) override;

    bool BannerLoaded() override { return banerReady; }
    /// Ready now; after a failed load the kit's back-off asks the agent again.
    bool InterLoaded() override;
    bool RewardLoaded() override;
    bool ShowBanner() override;
    void HideBanner() override;
    bool ShowInter(AdsEventHandler callback) override;
    bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) override;
    AdvertiserType IsAdsType() override { return AdvertiserType::Vungle; }
    int Weight() override { return weight; }

    /// The options a rewarded video is played with.
    static Sandbox::Vungle::Options RewardOptions();

    std::string INTER_ID;
    std::string BANNER_ID;
    std::string REWARD_ID;
    bool banerReady = false;
    bool interReady = false;
    bool rewardReady = false;
    int weight = 0;

private:
    void Initialized();
    void Playable(const std::string& placementId, bool playable);
    void AdEnded(const std::string& placementId);
    void PlayFailed(const std::string& placementId, const std::string& message);
    std::shared_ptr<Sandbox::Vungle::Agent> agent_;
    std::shared_ptr<Sandbox::Vungle::Listener> listener_;
    bool bannerShowing_ = false;
    PendingInter inter_;
    PendingReward reward_;
    ReloadBackOff interReload_;
    ReloadBackOff rewardReload_;
    LoadClock interClock_;
    LoadClock rewardClock_;
    /// Asks for a video placement, timing its answer.
    void LoadVideo(const std::string& placementId);
};

}  // namespace Brawlvane::Ads
