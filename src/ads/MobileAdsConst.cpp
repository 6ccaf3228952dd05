/*
 * Answers questions about the platform from one constant table, keyed by platform code. The
 * methods without an argument look up the running platform through Describe on each call and keep
 * no state.
 */
#include "ads/MobileAdsConst.h"

#include "platform/AppInfo.h"

namespace Brawlvane::Ads {
namespace {

using Facts = MobileAdsConst::PlatformFacts;

// Columns follow PlatformFacts: code, name, editor, houseAds, appleStore. Rows that share the name
// IOS also share the first part of their preference keys.
constexpr Facts kTable[] = {
    {AppInfo::kOSXEditor, MobileAdsConst::PLATFORM_UNKNOW, true, false, false},
    {AppInfo::kOSXPlayer, MobileAdsConst::PLATFORM_IOS, false, true, true},
    {AppInfo::kWindowsPlayer, MobileAdsConst::PLATFORM_WINDOWN, false, false, false},
    {AppInfo::kWindowsEditor, MobileAdsConst::PLATFORM_UNKNOW, true, false, false},
    {AppInfo::kIPhonePlayer, MobileAdsConst::PLATFORM_IOS, false, true, true},
    {AppInfo::kAndroid, MobileAdsConst::PLATFORM_ANDROID, false, true, false},
    {AppInfo::kLinuxEditor, MobileAdsConst::PLATFORM_UNKNOW, true, false, false},
    {AppInfo::kWebGL, MobileAdsConst::PLATFORM_UNKNOW, false, false, false},
    {AppInfo::kTvOS, MobileAdsConst::PLATFORM_IOS, false, true, true},
};

}  // namespace

MobileAdsConst::PlatformFacts MobileAdsConst::Describe(int code) {
    for (const auto& f : kTable)
        if (f.code == code) return f;
    // An unlisted code comes back unchanged with every flag off, so callers need no failure check.
    return {code, PLATFORM_UNKNOW, false, false, false};
}

int MobileAdsConst::Platform() { return AppInfo::PlatformCode(); }
std::string_view MobileAdsConst::PlatformName() { return Describe(Platform()).name; }
bool MobileAdsConst::IsEditor() { return Describe(Platform()).editor; }
bool MobileAdsConst::HasHouseAds() { return Describe(Platform()).houseAds; }
bool MobileAdsConst::IsApplePlayer() { return Describe(Platform()).appleStore; }

}  // namespace Brawlvane::Ads
