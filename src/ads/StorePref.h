#pragma once
/// StorePref: the ads kit's tunables in the preferences store, read at each use with built-in defaults.
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSettings.h"

namespace Brawlvane::Ads {

/// Keys shared with the remote configuration file; spelled exactly as stored.
namespace PrefKey {
inline constexpr std::string_view TIME_ADS = "TIME_ADS";
inline constexpr std::string_view LEVEL_ADS = "LEVEL_ADS";
inline constexpr std::string_view CURRENT_LEVEL = "CURRENT_LEVEL";
inline constexpr std::string_view DFT_ADS_CFG = "DFT_ADS_CFG";
inline constexpr std::string_view DFT_ADS_HIGHLV_CFG = "DFT_ADS_HIGHLV_CFG";
inline constexpr std::string_view BANNER_POSITION = "BANNER_POSITION";
inline constexpr std::string_view DISABLE_BANNER_ADS = "DISABLE_BANNER_ADS";
inline constexpr std::string_view TIME_RETRY_ADS = "TIME_RETRY_ADS";
inline constexpr std::string_view PLAYED = "PLAYED";
inline constexpr std::string_view REMOVE_ADS_KEY = "REMOVE_ADS_KEY";
inline constexpr std::string_view EVA_INTER = "EVA_INTER";
inline constexpr std::string_view EVA_REWARD = "EVA_REWARD";
inline constexpr std::string_view TEST_ADS = "TEST_ADS";
inline constexpr std::string_view MediationMode = "MediationMode";
inline constexpr std::string_view CLEAR_CACHE = "CLEAR_CACHE";
inline constexpr std::string_view DEBUG = "DEBUG";
inline constexpr std::string_view PACKAGE_UPDATE = "PACKAGE_UPDATE";
inline constexpr std::string_view ADS_LIST = "ADS_LIST";
inline constexpr std::string_view IS_SMART_BANNER = "IS_SMART_BANNER";
inline constexpr std::string_view INIT_ADMOB = "INIT_ADMOB";
inline constexpr std::string_view ClientSide = "ClientSide";
inline constexpr std::string_view TrackNetwork = "TrackNetwork";
inline constexpr std::string_view SHOW_TIMEOUT = "SHOW_TIMEOUT";
inline constexpr std::string_view CAP_INTER = "CAP_INTER";
inline constexpr std::string_view CAP_REWARD = "CAP_REWARD";
}  // namespace PrefKey

/// At most `count` shows of a format in any `periodSeconds`; a count of 0 or less means no cap.
struct FrequencyCap {
    int count = 0;
    int periodSeconds = 0;
    bool Limits() const { return count > 0 && periodSeconds > 0; }
};

class StorePref {
public:
    static int TimeShowAds();
    static int LevelShowAds();
    static int CurrentLevel();
    /// At least 1.
    static int DftAdsCount();
    static bool DftAdsISHighLevel();
    static int BanerPosition();
    static bool DisableBannerAds();
    static int TimeReloadAds();
    /// Seconds a shown ad may stay open before the kit ends it (default 60; 0: never).
    static int ShowTimeout();
    /// "CAP_INTER" / "CAP_REWARD" as "N/seconds"; absent or unreadable: no cap.
    static FrequencyCap Cap(SupportedAdTypes format);
    static int Played();
    /// Stores the launch count as decimal text.
    static void Played(int played);
    static bool IsRemovedAds();
    static bool EventInterAccepts(std::string_view eventName);
    static bool EventRewardAccepts(std::string_view eventName);
    /// The configuration asks for the store to be wiped at the next start.
    static bool ClearCache();
    /// Kit logging as the configuration's "DEBUG" says; current is the default.
    static bool DebugLogging(bool current);
    /// The trimmed "PACKAGE_UPDATE" text.
    static std::string PackageUpdate();
    /// The trimmed "ADS_LIST" text (house ads).
    static std::string AdsList();
    /// A trimmed string preference with a default (for the adapters' own keys).
    static std::string GetTrimmed(std::string_view key, std::string_view defaultValue);

    /// "AdsSettingsData".
    static std::string AdsSettingDataFileName();
    /// Platform name + "_" + network + "_" + suffix, e.g. Android_Admob_UseSDK.
    static std::string NetworkKey(AdvertiserType advertiser, std::string_view suffix);

    /// The settings asset with the preferences applied (see the .cpp); never null.
    static AdSettings* LoadAdsettings();
    /// Appends the missing default entries, in their fixed order, after the existing ones.
    static void UpdateAdvertiserSettings(std::vector<AdvertiserSettings>& advertiserSettings);
};

}  // namespace Brawlvane::Ads
