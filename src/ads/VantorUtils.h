#pragma once
/// VantorUtils: device and app facts the ads kit needs (identity, version, installed apps, banner size,
/// time).
#include <string>
#include <string_view>

namespace Brawlvane::Ads {

class VantorUtils {
public:
    /// Package (bundle) name of the app.
    static std::string PackageName();
    /// On Android the installed package's version code as decimal text; elsewhere the version text.
    static std::string Version();
    /// Android only: whether the package manager lists that package (false on every other platform).
    static bool PackageAppIsPresent(std::string_view package);
    /// The preference "IS_SMART_BANNER" (default "true") is exactly "true".
    static bool IsSmartBanner();
    /// Game seconds since lastTime.
    static float SpentSeconds(float lastTime);
    /// Standard Base64 of the bytes with every "=" removed.
    static std::string Base64Encode(std::string_view plainText);
};

}  // namespace Brawlvane::Ads
