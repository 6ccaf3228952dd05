#pragma once
/// AppInfo: the application's identity, version and the numeric code of the platform it runs as.
#include <string>
#include <string_view>

namespace Brawlvane {

/// Facts about the running application. They come from the build; the app may set the platform from
/// the command line (`--platform android` makes the desktop build behave as the Android player).
class AppInfo {
public:
    /// Numeric platform codes; the values are sent to the ads configuration server, so they never change.
    static constexpr int kOSXEditor = 0;
    static constexpr int kOSXPlayer = 1;
    static constexpr int kWindowsPlayer = 2;
    static constexpr int kWindowsEditor = 7;
    static constexpr int kIPhonePlayer = 8;
    static constexpr int kAndroid = 11;
    static constexpr int kLinuxPlayer = 13;
    static constexpr int kLinuxEditor = 16;
    static constexpr int kWebGL = 17;
    static constexpr int kTvOS = 31;

    /// Package (bundle) name.
    static const std::string& Identifier();
    /// Version text ("0.1.0").
    static const std::string& Version();
    /// Integer version code of the installed package (what the Android package manager reports).
    static int VersionCode();
    /// Platform code: the build's own unless SetPlatform chose another.
    static int PlatformCode();
    /// The code the build runs as when nothing is set.
    static int BuildPlatformCode();

    /// Picks the platform by name ("android", "ios", "osx", "tvos", "windows", "linux", "webgl",
    /// "linux-editor", "osx-editor", "windows-editor", any case) or by its decimal code.
    /// False (and nothing changes) for an unknown name.
    static bool SetPlatform(std::string_view name);
    static void SetPlatformCode(int code);
    static void SetIdentifier(std::string identifier);
    static void SetVersion(std::string version, int versionCode);
    /// Back to the build's values (tests).
    static void Reset();
};

}  // namespace Brawlvane
