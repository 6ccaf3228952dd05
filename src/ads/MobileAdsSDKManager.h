#pragma once
/// MobileAdsSDKManager: the game's side of the kit's initialisation. Once the settings are loaded and
/// sorted it creates one network adapter per enabled entry, in that order.
#include <string>

#include "ads/BaseMobileAdsSDKManager.h"

namespace Brawlvane::Ads {

class MobileAdsSDKManager : public BaseMobileAdsSDKManager {
public:
    /// Initialises without a configuration address; callback(success) after the adapters exist.
    static void InitSDK(AdsEventHandler callback, bool logger);
    static void InitSDK(const std::string& url, AdsEventHandler callback, bool logger);
    static void InitSDK(bool logger);
    /// Creates the adapters of the enabled settings entries, in the sorted order.
    static void InitDone();
};

}  // namespace Brawlvane::Ads
