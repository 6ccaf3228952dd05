#pragma once
/// MobileAdsConst: platform names and codes as the ads kit knows them.
#include <string_view>

namespace Brawlvane::Ads {

class MobileAdsConst {
public:
    static constexpr std::string_view PLATFORM_ANDROID = "Android";
    static constexpr std::string_view PLATFORM_IOS = "IOS";
    static constexpr std::string_view PLATFORM_WINDOWN = "Win";
    static constexpr std::string_view PLATFORM_UNKNOW = "Unknow";

    /// What the kit knows of one platform code.
    struct PlatformFacts {
        int code;
        std::string_view name;  ///< first part of per-network preference keys
        bool editor;            ///< ads are skipped and the settings asset is used unchanged
        bool houseAds;          ///< the house-ads network exists
        bool appleStore;        ///< store links go to the app-store page
    };
    /// Facts for any code; codes outside the table are "Unknow", no editor, no house ads.
    static PlatformFacts Describe(int code);

    /// The running platform's code (AppInfo).
    static int Platform();
    static std::string_view PlatformName();
    static bool IsEditor();
    static bool HasHouseAds();
    static bool IsApplePlayer();
};

}  // namespace Brawlvane::Ads
