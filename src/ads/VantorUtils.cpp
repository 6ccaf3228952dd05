#include "ads/VantorUtils.h"

#include <string>

#include "ads/KitPrefs.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "engine/base/Time.h"
#include "platform/AppInfo.h"
#include "platform/InstalledPackages.h"

namespace Brawlvane::Ads {

std::string VantorUtils::PackageName() { return AppInfo::Identifier(); }

std::string VantorUtils::Version() {
    if (MobileAdsConst::Platform() == AppInfo::kAndroid) return std::to_string(AppInfo::VersionCode());
    return AppInfo::Version();
}

bool VantorUtils::PackageAppIsPresent(std::string_view package) {
    if (MobileAdsConst::Platform() != AppInfo::kAndroid) return false;
    const int count = InstalledPackages::Count();
    for (int i = 0; i < count; ++i) {
        if (InstalledPackages::NameAt(i) == package) {
            LogUtils::LogWarning(std::string(package) + " has installed ");
            return true;
        }
    }
    return false;
}

bool VantorUtils::IsSmartBanner() { return KitPrefs::GetString("IS_SMART_BANNER", "true") == "true"; }

float VantorUtils::SpentSeconds(float lastTime) { return bv::Time::time - lastTime; }

std::string VantorUtils::Base64Encode(std::string_view plainText) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((plainText.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < plainText.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(plainText[i]) << 16) |
                           (static_cast<unsigned char>(plainText[i + 1]) << 8) |
                           static_cast<unsigned char>(plainText[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = plainText.size() - i;
    if (rest > 0) {
        unsigned n = static_cast<unsigned char>(plainText[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(plainText[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        if (rest == 2) out += kAlphabet[(n >> 6) & 63];
        // The padding is left out: the server reads the value without it.
    }
    return out;
}

}  // namespace Brawlvane::Ads
