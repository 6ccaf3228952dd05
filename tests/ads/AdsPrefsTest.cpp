// Kit preferences: defaults and parsing, event filters, and the settings asset with per-network overrides.
#include <gtest/gtest.h>

#include <functional>

#include "AdsTestSupport.h"
#include "ads/KitPrefs.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/Purchases.h"
#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using namespace Brawlvane::Ads;
using A = AdvertiserType;
using Brawlvane::AppInfo;

// Checks how stored text preferences turn into typed settings, and how they reshape the ads
// settings asset when it loads. The tests put strings into the store through KitPrefs and read
// them back through StorePref, which trims, parses and falls back to a default. The later tests
// call LoadAdsettings, which writes platform-specific overrides into the asset it returns. The
// store outlives a single table row, so the loops wipe it before writing the next value wherever
// an absent key has to mean absent.
class AdsPrefs : public bvtest::AdsTest {};

TEST_F(AdsPrefs, AccessorsReadDefaultsAndParse) {
    struct Case {
        std::string_view key;
        const char* value;  // null: key absent
        // Accessors returning bool fit here too, because the result converts to 0 or 1. Played
        // also accepts a value to store, so its row wraps the reading call in a lambda.
        std::function<int()> read;
        int expected;
    };
    // Integers are trimmed first, so " 30 " gives 30. Text that is not a whole number, such as
    // "2.5", and a number too big for an int, such as 99999999999, give the default of 15.
    // DftAdsCount also has a floor of 1, so "0" and "-3" both read as 1. The flags differ:
    // DftAdsISHighLevel accepts " TRUE ", while DisableBannerAds is on when absent and reads
    // "True" as off.
    const Case cases[] = {
        {PrefKey::TIME_ADS, nullptr, StorePref::TimeShowAds, 15},
        {PrefKey::TIME_ADS, " 30 ", StorePref::TimeShowAds, 30},
        {PrefKey::TIME_ADS, "thirty", StorePref::TimeShowAds, 15},
        {PrefKey::TIME_ADS, "2.5", StorePref::TimeShowAds, 15},
        {PrefKey::TIME_ADS, "99999999999", StorePref::TimeShowAds, 15},
        {PrefKey::LEVEL_ADS, nullptr, StorePref::LevelShowAds, 0},
        {PrefKey::LEVEL_ADS, "-2", StorePref::LevelShowAds, -2},
        {PrefKey::CURRENT_LEVEL, "+5", StorePref::CurrentLevel, 5},
        {PrefKey::DFT_ADS_CFG, nullptr, StorePref::DftAdsCount, 10},
        {PrefKey::DFT_ADS_CFG, "0", StorePref::DftAdsCount, 1},
        {PrefKey::DFT_ADS_CFG, "-3", StorePref::DftAdsCount, 1},
        {PrefKey::DFT_ADS_HIGHLV_CFG, nullptr, StorePref::DftAdsISHighLevel, 0},
        {PrefKey::DFT_ADS_HIGHLV_CFG, " TRUE ", StorePref::DftAdsISHighLevel, 1},
        {PrefKey::DFT_ADS_HIGHLV_CFG, "yes", StorePref::DftAdsISHighLevel, 0},
        {PrefKey::BANNER_POSITION, nullptr, StorePref::BanerPosition, 1},
        {PrefKey::DISABLE_BANNER_ADS, nullptr, StorePref::DisableBannerAds, 1},
        {PrefKey::DISABLE_BANNER_ADS, "false", StorePref::DisableBannerAds, 0},
        {PrefKey::DISABLE_BANNER_ADS, "True", StorePref::DisableBannerAds, 0},
        {PrefKey::TIME_RETRY_ADS, nullptr, StorePref::TimeReloadAds, 60},
        {PrefKey::PLAYED, nullptr, [] { return StorePref::Played(); }, 0},
        {PrefKey::CLEAR_CACHE, " True ", StorePref::ClearCache, 1},
        {PrefKey::CLEAR_CACHE, nullptr, StorePref::ClearCache, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "(absent)"));
        // Without the wipe, a row for an absent key would read the value left by the row before
        // it.
        bv::Prefs::DeleteAll();
        if (c.value) KitPrefs::SetString(c.key, c.value);
        EXPECT_EQ(c.read(), c.expected);
    }

    bv::Prefs::DeleteAll();
    StorePref::Played(7);
    EXPECT_EQ(KitPrefs::GetString("PLAYED"), "7") << "written back as decimal text";
    // On its own this value turns the banner block off, as the table shows, so the result below
    // can come only from the ad removal.
    KitPrefs::SetString("DISABLE_BANNER_ADS", "false");
    Purchases::SetAdsRemoved(true);
    EXPECT_TRUE(StorePref::IsRemovedAds());
    EXPECT_TRUE(StorePref::DisableBannerAds()) << "removed ads never show banners";
    // The argument is the answer for an absent DEBUG key. Once the key is stored, its value wins
    // over the argument.
    EXPECT_TRUE(StorePref::DebugLogging(true));
    KitPrefs::SetString("DEBUG", " true ");
    EXPECT_TRUE(StorePref::DebugLogging(false));
}

TEST_F(AdsPrefs, EventFilters) {
    struct Case {
        const char* filter;  // null: absent
        const char* event;
        bool accepted;
    };
    // An event passes when its text occurs in the filter, ignoring case. So "star" passes "start ,
    // next", but "restart" does not, and the empty event passes. An absent, blank or "all" filter
    // accepts "next". The word "all" must be lower case: "ALL" is treated as an ordinary name and
    // blocks "next".
    const Case cases[] = {
        {nullptr, "next", true},
        {"all", "next", true},
        {"  ", "next", true},
        {"start , next", "", true},
        {"start , next", "start", true},
        {"start , next", "next", true},
        {"start , next", "star", true},
        {"start , next", "restart", false},
        {"restart", "start", true},
        {"START,Next", "next", true},
        {"start,restart", "next", false},
        {"ALL", "next", false},
    };
    AdsKitState::loggerEnabled = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter ? c.filter : "(absent)") + " / " + c.event);
        bv::Prefs::DeleteAll();
        // A new capture for each row keeps the expected count at 1, whatever earlier rows logged.
        bv::LogCapture log;
        if (c.filter) {
            // Interstitial and rewarded ads have separate filter keys. Both get the same text, so
            // one table covers both accessors.
            KitPrefs::SetString("EVA_INTER", c.filter);
            KitPrefs::SetString("EVA_REWARD", c.filter);
        }
        EXPECT_EQ(StorePref::EventInterAccepts(c.event), c.accepted);
        EXPECT_EQ(StorePref::EventRewardAccepts(c.event), c.accepted);
        // The row with a null filter is an accepted one, so the filter passed to Trim here is not
        // null.
        if (!c.accepted) {
            const std::string loc = std::string(" - loc: ") + std::string(KitText::Trim(c.filter));
            EXPECT_EQ(
                log.Count("AdsManager disable show Inter ads - eventName: " + std::string(c.event) + loc,
                          bv::LogLevel::Warning),
                1);
            EXPECT_EQ(log.Count("AdsManager disable show rewardvideo ads - eventName: " +
                                    std::string(c.event) + loc,
                                bv::LogLevel::Warning),
                      1);
        }
    }
}

TEST_F(AdsPrefs, PerNetworkOverridesOnlyForEnabledEntries) {
    // The platform picks the key prefix, so the "Android_" keys apply and the "IOS_" and "Unknow_"
    // ones are left alone.
    AppInfo::SetPlatform("android");
    AdSettings* asset = AddSettings({
        Entry(A::Admob, true, 5),
        Entry(A::Facebook, false, 1),
        Entry(A::Unity, true, 3),
        Entry(A::Ironsource, false, 0, {"key"}),
        Entry(A::Chartboost, true, 0, {"sdk", "sign"}),
    });
    const std::pair<const char*, const char*> prefs[] = {
        {"Android_Admob_Weight", " 2 "},
        {"Android_Admob_BannerId", "  new-banner  "},
        {"Android_Admob_AppId", "new-app"},
        {"Android_Admob_DirectedChild", "TRUE"},
        {"Android_Facebook_TEST_DEVICE_ID", "device"},  // entry disabled: not applied
        {"Android_Facebook_Weight", "9"},               // weights apply to every entry
        {"Android_Unity_UseSDK", "maybe"},              // does not parse: stays enabled
        {"Android_Unity_Weight", "2.5"},                // does not parse: stays 3
        {"Android_Unity_DirectedChild", "1"},
        {"Android_Ironsource_UseSDK", "true"},
        {"Android_Ironsource_SdkData", "new-key"},
        {"Android_Ironsource_RewardId", "ignored"},  // not an Ironsource key
        {"Android_Chartboost_SdkData", "new-sdk"},
        {"Android_Chartboost_AppSign", "new-sign"},
        {"IOS_Admob_Weight", "77"},  // another platform's key
        {"Unknow_Admob_Weight", "78"},
    };
    for (const auto& [k, v] : prefs) KitPrefs::SetString(k, v);
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;

    AdSettings* s = StorePref::LoadAdsettings();
    ASSERT_EQ(s, asset) << "the loaded asset itself carries the overrides";
    auto& l = s->advertiserSettings;
    // The five entries given above plus defaults for the three networks they lack: AdColony,
    // Vungle and AppLovin.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].weight, 2);
    // The override is trimmed before it is stored, so even the raw slot has no blanks.
    EXPECT_EQ(l[0].infoList[0].data, "new-banner");
    EXPECT_EQ(l[0].Data(InfoAdsType::InterId), "i") << "the default of an id key is the current value";
    EXPECT_EQ(l[0].Data(InfoAdsType::AppId), "new-app");
    EXPECT_TRUE(l[0].directedForChildren);
    EXPECT_EQ(l[1].Data(InfoAdsType::TestDeviceId), "a");
    EXPECT_EQ(l[1].weight, 9);
    EXPECT_TRUE(l[2].useSDK);
    EXPECT_EQ(l[2].weight, 3);
    // The stored "1" does not count as true for this flag.
    EXPECT_FALSE(l[2].directedForChildren);
    // UseSDK takes effect before the enabled check. Ironsource starts disabled, is switched on by
    // its key, and so receives its new SdkData in the same load.
    EXPECT_TRUE(l[3].useSDK);
    EXPECT_EQ(l[3].Data(InfoAdsType::SDKKey), "new-key");
    EXPECT_EQ(l[3].infoList.size(), 1u);
    EXPECT_EQ(l[4].Data(InfoAdsType::SDKKey), "new-sdk");
    EXPECT_EQ(l[4].Data(InfoAdsType::AppSignature), "new-sign");
    // The count is logged before the defaults are appended, hence 5 and not 8. The next line
    // counts enabled entries after the overrides: Admob, Unity, Ironsource and Chartboost make 4.
    EXPECT_EQ(log.Count("Google: AdSettings advertiser list count: 5"), 1);
    EXPECT_EQ(log.Count("Google: AdSettings LoadAdsettings SDK USE: 4"), 1);
}

TEST_F(AdsPrefs, ModeAndTestFlagOverrides) {
    struct Case {
        const char* mode;  // null: absent
        MediationMode expected;
    };
    // Case is ignored but blanks are not trimmed, so " OrderMediation" fails to match and selects
    // PercentMediation, as other unmatched text does.
    const Case modes[] = {
        {nullptr, MediationMode::OrderMediation},
        {"ordermediation", MediationMode::OrderMediation},
        {"ORDERMEDIATION", MediationMode::OrderMediation},
        {" OrderMediation", MediationMode::PercentMediation},
        {"Percent", MediationMode::PercentMediation},
        {"PercentMediation", MediationMode::PercentMediation},
    };
    AdSettings* asset = AddSettings();
    // The asset starts with the opposite mode, so the first row proves that an absent key means
    // OrderMediation and not the asset's own choice.
    asset->mediationMode = MediationMode::PercentMediation;
    for (const auto& c : modes) {
        SCOPED_TRACE(c.mode ? c.mode : "(absent)");
        bv::Prefs::DeleteAll();
        if (c.mode) KitPrefs::SetString("MediationMode", c.mode);
        EXPECT_EQ(StorePref::LoadAdsettings()->mediationMode, c.expected);
    }

    // Here the value is trimmed but case matters: " true " is on and "True" is off. The second row
    // also shows that a stored key can switch the flag back off after an earlier load turned it
    // on.
    const std::pair<const char*, bool> flags[] = {{" true ", true}, {"True", false}, {"false", false}};
    for (const auto& [value, expected] : flags) {
        KitPrefs::SetString("TEST_ADS", value);
        EXPECT_EQ(StorePref::LoadAdsettings()->isTestAdsMode, expected) << value;
    }
    KitPrefs::DeleteKey("TEST_ADS");
    asset->isTestAdsMode = true;
    EXPECT_TRUE(StorePref::LoadAdsettings()->isTestAdsMode) << "absent: the asset's own flag";
}

// On an editor platform the load applies neither overrides nor defaults: the weight stays 5
// although a key says 1, and the list keeps its single entry instead of growing to eight.
TEST_F(AdsPrefs, EditorUsesTheAssetUnchanged) {
    AppInfo::SetPlatform("linux-editor");
    AdSettings* asset = AddSettings({Entry(A::Admob, true, 5)});
    KitPrefs::SetString("Unknow_Admob_Weight", "1");
    KitPrefs::SetString("TEST_ADS", "true");
    AdSettings* s = StorePref::LoadAdsettings();
    ASSERT_EQ(s, asset);
    ASSERT_EQ(s->advertiserSettings.size(), 1u);
    EXPECT_EQ(s->advertiserSettings[0].weight, 5);
    EXPECT_FALSE(s->isTestAdsMode);
}

}  // namespace
