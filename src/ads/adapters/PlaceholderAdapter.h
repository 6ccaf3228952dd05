#pragma once
/// Networks the kit names but does not integrate: never loaded, so never picked.
#include "ads/AdSettings.h"
#include "ads/RefusingAds.h"

namespace Brawlvane::Ads {

template <AdvertiserType Type>
class PlaceholderAdapter : public RefusingAds {
public:
    PlaceholderAdapter() = default;
    explicit PlaceholderAdapter(const AdvertiserSettings&) {}

    AdvertiserType IsAdsType() override { return Type; }
    int Weight() override { return 100; }
};

}  // namespace Brawlvane::Ads
