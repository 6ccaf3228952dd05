#include "ads/AdSettings.h"

#include "ads/KitText.h"
#include "engine/scene/ComponentRegistry.h"

namespace Brawlvane::Ads {

BV_REGISTER_ASSET(AdSettings);

std::string AdvertiserSettings::Data(InfoAdsType infoAdsType) const {
    const auto slot = static_cast<std::size_t>(infoAdsType);
    if (slot >= infoList.size()) return {};
    return std::string(KitText::Trim(infoList[slot].data));
}

void AdvertiserSettings::Data(InfoAdsType infoAdsType, std::string_view value) {
    const auto slot = static_cast<std::size_t>(infoAdsType);
    if (slot >= infoList.size()) return;
    infoList[slot].data = std::string(value);
}

}  // namespace Brawlvane::Ads
