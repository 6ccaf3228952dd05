#pragma once
/// Where the manager's house interstitials come from: DefaultAds, unless another source is plugged in
/// through BaseMobileAdsSDKManager::SetHouseAdsFactory (tests use a source with no entries).
#include "ads/RefusingAds.h"

namespace Brawlvane::Ads {

/// A house-ads source with no entries: never loaded, every show refused through its callback.
class NoHouseAds : public RefusingAds {
public:
    AdvertiserType IsAdsType() override { return AdvertiserType::Unknow; }
    int Weight() override { return 0; }
};

}  // namespace Brawlvane::Ads
