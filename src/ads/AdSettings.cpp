/*
 * Finds the shipped settings asset and gives access to one network's identifiers by slot.
 */
#include "ads/AdSettings.h"

#include "ads/KitText.h"
#include "ads/StorePref.h"
#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"

namespace Brawlvane::Ads {

BV_REGISTER_ASSET(AdSettings);

const AdSettings* AdSettings::Shipped() {
    if (!bv::Engine::TryGet()) return nullptr;
    std::string error;
    // An asset of another type also comes back as null.
    return dynamic_cast<const AdSettings*>(
        bv::Resources::LoadAsset(StorePref::AdsSettingDataFileName(), error));
}

std::string AdvertiserSettings::Data(InfoAdsType infoAdsType) const {
    const auto slot = static_cast<std::size_t>(infoAdsType);
    // A negative value casts to a huge index, so one comparison guards both ends. With three
    // entries, slot 3 gives an empty text.
    if (slot >= infoList.size()) return {};
    return std::string(KitText::Trim(infoList[slot].data));
}

void AdvertiserSettings::Data(InfoAdsType infoAdsType, std::string_view value) {
    const auto slot = static_cast<std::size_t>(infoAdsType);
    if (slot >= infoList.size()) return;
    infoList[slot].data = std::string(value);
}

}  // namespace Brawlvane::Ads
