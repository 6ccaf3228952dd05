// Kit logging, platform table and the device/app helpers.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/KitPrefs.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/VantorUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/prefs/Prefs.h"

namespace {

using namespace Brawlvane::Ads;
using Brawlvane::AppInfo;

class AdsKit : public bvtest::AdsTest {};

TEST_F(AdsKit, LoggingIsSilentUntilSwitchedOn) {
    // This half relies on the fixture starting with the logger switched off; the same three calls
    // are repeated below with it on.
    bv::LogCapture log;
    LogUtils::Log("a");
    LogUtils::LogWarning("b {}", 1);
    LogUtils::LogError("c");
    EXPECT_TRUE(log.lines().empty());

    AdsKitState::loggerEnabled = true;
    LogUtils::Log("a");
    LogUtils::LogWarning("b {}", 1);
    LogUtils::LogError("c");
    ASSERT_EQ(log.lines().size(), 3u);
    // Each line gets the kit's prefix, and placeholders are filled in: "b {}" with 1 becomes
    // "Google: b 1".
    EXPECT_EQ(log.lines()[0].text, "Google: a");
    EXPECT_EQ(log.lines()[0].level, bv::LogLevel::Info);
    EXPECT_EQ(log.lines()[1].text, "Google: b 1");
    EXPECT_EQ(log.lines()[1].level, bv::LogLevel::Warning);
    EXPECT_EQ(log.lines()[2].level, bv::LogLevel::Error);
}

TEST_F(AdsKit, PlatformTable) {
    struct Row {
        int code;
        const char* name;
        bool editor;
        bool houseAds;
    };
    // An unknown name does not by itself mean the editor: 0, 7 and 16 are editor codes, while 13,
    // 17 and 99 are merely unknown. House ads go with the iOS and Android codes alone, so Windows
    // has none.
    const Row rows[] = {
        {0, "Unknow", true, false},   {1, "IOS", false, true},      {2, "Win", false, false},
        {7, "Unknow", true, false},   {8, "IOS", false, true},      {11, "Android", false, true},
        {16, "Unknow", true, false},  {17, "Unknow", false, false}, {31, "IOS", false, true},
        {13, "Unknow", false, false}, {99, "Unknow", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        AppInfo::SetPlatformCode(r.code);
        EXPECT_EQ(MobileAdsConst::Platform(), r.code);
        EXPECT_EQ(MobileAdsConst::PlatformName(), r.name);
        EXPECT_EQ(MobileAdsConst::IsEditor(), r.editor);
        EXPECT_EQ(MobileAdsConst::HasHouseAds(), r.houseAds);
    }
}

TEST_F(AdsKit, SmartBannerNeedsExactlyTrue) {
    // Has to come before the loop, which stores a value: with no value stored, the answer is yes.
    EXPECT_TRUE(VantorUtils::IsSmartBanner()) << "default";
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", false}, {" true", false}, {"false", false}};
    for (const auto& [value, expected] : cases) {
        // The text is compared as it stands, so a capital letter or a leading space turns smart
        // banners off.
        KitPrefs::SetString("IS_SMART_BANNER", value);
        EXPECT_EQ(VantorUtils::IsSmartBanner(), expected) << value;
    }
}

TEST_F(AdsKit, InstalledPackagesAndVersionOnlyAskedOnAndroid) {
    Brawlvane::InstalledPackages::Set({"com.other", "com.friend.game"});
    AppInfo::SetVersion("2.3.4", 57);
    // The line counted below goes through the kit's logger, which is silent by default.
    AdsKitState::loggerEnabled = true;
    bv::LogCapture log;

    AppInfo::SetPlatform("ios");
    // The package is in the installed list, yet on iOS the answer is no.
    EXPECT_FALSE(VantorUtils::PackageAppIsPresent("com.friend.game"));
    EXPECT_EQ(VantorUtils::Version(), "2.3.4");

    AppInfo::SetPlatform("android");
    EXPECT_TRUE(VantorUtils::PackageAppIsPresent("com.friend.game"));
    // The whole name has to match; the beginning of an installed name is not enough.
    EXPECT_FALSE(VantorUtils::PackageAppIsPresent("com.friend"));
    EXPECT_EQ(log.Count("Google: com.friend.game has installed ", bv::LogLevel::Warning), 1);
    // Android reports the version code, where iOS gave the version name.
    EXPECT_EQ(VantorUtils::Version(), "57");
    EXPECT_EQ(VantorUtils::PackageName(), AppInfo::Identifier());
}

TEST_F(AdsKit, SpentSecondsIsGameTime) {
    // Moves the clock off zero, so the first comparison cannot hold merely because nothing has
    // happened yet.
    Frames(30);
    EXPECT_FLOAT_EQ(VantorUtils::SpentSeconds(0), bv::Time::time);
    EXPECT_GT(bv::Time::time, 0.0f);
    EXPECT_FLOAT_EQ(VantorUtils::SpentSeconds(bv::Time::time - 2.0f), 2.0f);
}

TEST_F(AdsKit, Base64WithoutPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg"},
        {"http://cfg.example/a?b=1", "aHR0cDovL2NmZy5leGFtcGxlL2E/Yj0x"},
        {"\xC3\xA9", "w6k"},  // UTF-8 bytes of e-acute
        {"\xff\xfe", "//4"},
    };
    // One leftover byte gives two characters and two give three, with no equals signs: "f" is
    // "Zg", not "Zg==". The last row keeps the slash of the standard alphabet, and the rows with
    // bytes above 127 need them read as unsigned.
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(VantorUtils::Base64Encode(plain), encoded) << plain;
}

}  // namespace
