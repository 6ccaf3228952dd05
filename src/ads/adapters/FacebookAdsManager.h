#pragma once
/// FacebookAdsManager: banner, interstitial and rewarded video on the Audience Network.
#include <memory>
#include <string>

#include "ads/AdReports.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/IAdsManager.h"
#include "ads/adapters/AdapterSupport.h"
#include "ads/adapters/PartsAdapter.h"
#include "platform/sandbox/SandboxAudience.h"

namespace bv {
class SceneObject;
}

namespace Brawlvane::Ads {

class FacebookBaner {
public:
    void CreateAndLoad(bv::SceneObject* host, const std::string& id, int position);
    bool Show();
    /// Destroys the view: this network's banner is gone until the next launch.
    void Hide();
    bool Loaded() const { return bannerView && isLoaded; }

    std::string BANNER_ID;
    std::shared_ptr<Sandbox::Audience::AdView> bannerView;
    bv::SceneObject* host = nullptr;
    bool isLoaded = false;
    Sandbox::Audience::AdView::Position adViewPosition = Sandbox::Audience::AdView::Position::Bottom;
    bool isShowing = false;
};

class FacebookInter {
public:
    void CreateAndLoad(bv::SceneObject* host, const std::string& id);
    /// Loaded now; past the reload limit it requests again and lengthens the limit.
    bool Loaded();
    bool Show(AdsEventHandler callback);

    std::string INTERSTITIAL_ID;
    std::shared_ptr<Sandbox::Audience::InterstitialAd> interstitial;
    bv::SceneObject* host = nullptr;
    bool isLoaded = false;
    bool didClose = false;
    ReloadBackOff reload;

private:
    void Request();
    PendingInter pending_;
    LoadClock clock_;
};

class FacebookReward {
public:
    void CreateAndLoad(bv::SceneObject* host, const std::string& id);
    /// Loaded now; past the reload limit it requests again and lengthens the limit.
    bool Loaded();
    bool Show(RewardEventCloseHandler callback, RewardEventHandler rewardCallback);

    std::string REWARD_ID;
    std::shared_ptr<Sandbox::Audience::RewardedVideoAd> rewardedVideoAd;
    bv::SceneObject* host = nullptr;
    bool isLoaded = false;
    bool didClose = false;
    ReloadBackOff reload;

private:
    void Request();
    PendingReward pending_;
    LoadClock clock_;
};

class FacebookAdsManager
    : public PartsAdapter<FacebookBaner, FacebookInter, FacebookReward, AdvertiserType::Facebook> {
public:
    /// Without a host object nothing is set up.
    FacebookAdsManager(bv::SceneObject* host, const AdvertiserSettings& setting,
                       const AdPrivacy& privacy = {});
    void ApplyPrivacy(const AdPrivacy& privacy) override;
};

}  // namespace Brawlvane::Ads
