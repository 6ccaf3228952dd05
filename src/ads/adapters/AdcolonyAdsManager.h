#pragma once
/// AdcolonyAdsManager: placeholder for the AdColony network (nothing is ever loaded).
#include "ads/adapters/PlaceholderAdapter.h"

namespace Brawlvane::Ads {

class AdcolonyAdsManager : public PlaceholderAdapter<AdvertiserType::AdColony> {
public:
    using PlaceholderAdapter::PlaceholderAdapter;
};

}  // namespace Brawlvane::Ads
