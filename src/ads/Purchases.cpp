#include "ads/Purchases.h"

#include "ads/KitPrefs.h"
#include "engine/prefs/Prefs.h"

namespace Brawlvane::Ads {
namespace {
constexpr std::string_view kLegacyKey = "REMOVE_ADS_KEY";
}

void Purchases::MigrateOnce() {
    if (bv::Prefs::HasKey(kRemoveAdsKey)) return;
    // Integers only: RemoveAds wrote one, a configuration line writes text, which reads as absent here.
    const bool removed = bv::Prefs::GetInt(kLegacyKey, 0) == 1 || KitPrefs::GetInt(kLegacyKey, 0) == 1;
    bv::Prefs::SetInt(kRemoveAdsKey, removed ? 1 : 0);
    if (bv::Prefs::GetInt(kLegacyKey, -1) != -1) bv::Prefs::DeleteKey(kLegacyKey);
    if (KitPrefs::GetInt(kLegacyKey, -1) != -1) KitPrefs::DeleteKey(kLegacyKey);
}

bool Purchases::AdsRemoved() {
    MigrateOnce();
    return bv::Prefs::GetInt(kRemoveAdsKey, 0) == 1;
}

void Purchases::SetAdsRemoved(bool removed) {
    MigrateOnce();
    bv::Prefs::SetInt(kRemoveAdsKey, removed ? 1 : 0);
}

}  // namespace Brawlvane::Ads
