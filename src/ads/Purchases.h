#pragma once
/// Purchases: the paid "remove ads", kept in the store outside the kit's key space: a configuration
/// file writes only there and "CLEAR_CACHE" wipes only there, so neither can take a purchase back.
#include <string_view>

namespace Brawlvane::Ads {

class Purchases {
public:
    static constexpr std::string_view kRemoveAdsKey = "purchases/REMOVE_ADS";

    static bool AdsRemoved();
    static void SetAdsRemoved(bool removed);
    /// Moves the removal from where earlier builds kept it ("REMOVE_ADS_KEY" as an integer, beside the
    /// game's keys or in the kit's space; a configuration only ever wrote text there), once per store.
    static void MigrateOnce();
};

}  // namespace Brawlvane::Ads
