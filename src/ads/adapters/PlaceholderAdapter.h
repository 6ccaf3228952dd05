#pragma once
/// Networks the kit names but does not integrate: never loaded, so never picked.
#include "ads/AdSettings.h"
#include "ads/RefusingAds.h"

namespace Brawlvane::Ads {

template <AdvertiserType Type>
class PlaceholderAdapter : public RefusingAds {
public:
    PlaceholderAdapter() = default;
    /// Told like every other network, so an integration that replaces it starts from the player's answer.
    explicit PlaceholderAdapter(const AdvertiserSettings&, const AdPrivacy& told = {}) : privacy(told) {}

    void ApplyPrivacy(const AdPrivacy& p) override { privacy = p; }
    AdvertiserType IsAdsType() override { return Type; }
    int Weight() override { return 100; }

    AdPrivacy privacy;
};

}  // namespace Brawlvane::Ads
