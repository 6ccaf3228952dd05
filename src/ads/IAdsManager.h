#pragma once
/// IAdsManager: what the mediation manager asks of every ad network adapter.
#include "ads/AdCallbacks.h"
#include "ads/AdTypes.h"

namespace Brawlvane::Ads {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    /// A banner is loaded and can be shown now.
    virtual bool BannerLoaded() = 0;
    /// An interstitial can be shown now; may start a reload.
    virtual bool InterLoaded() = 0;
    /// A rewarded video can be shown now; may start a reload.
    virtual bool RewardLoaded() = 0;
    /// Shows the loaded banner; false if there is none.
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// True: showing, callback(true) follows on close (false if the show then fails).
    /// False: callback(false) has been invoked already.
    virtual bool ShowInter(AdsEventHandler callback) = 0;
    /// True: showing, the reward and close callbacks follow. False: rewardCallback(false, "", 0) then
    /// callback(false, false) have been invoked already.
    virtual bool ShowReward(RewardEventCloseHandler callback, RewardEventHandler rewardCallback) = 0;
    /// Tells the network what the player agreed to; adapters call it before their SDK starts, the
    /// manager again when the game changes it.
    virtual void ApplyPrivacy(const AdPrivacy& privacy) = 0;
    virtual AdvertiserType IsAdsType() = 0;
    /// Share in weighted picking.
    virtual int Weight() = 0;
};

}  // namespace Brawlvane::Ads
