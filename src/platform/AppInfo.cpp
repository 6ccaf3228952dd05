/*
 * Keeps the application's identity, version and platform code in one process-wide State that
 * starts from the build macros. The getters read it, the setters overwrite it and Reset rebuilds
 * it, so a platform chosen at start-up is seen by every later PlatformCode call.
 */
#include "platform/AppInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

// Build facts; the build may define them, the fallbacks keep a plain compile working.
#ifndef BV_APP_IDENTIFIER
#define BV_APP_IDENTIFIER "com.brawlvane.game"
#endif
#ifndef BV_APP_VERSION
#define BV_APP_VERSION "0.1.0"
#endif
#ifndef BV_APP_VERSION_CODE
#define BV_APP_VERSION_CODE 1
#endif

namespace Brawlvane {
namespace {

struct State {
    std::string identifier = BV_APP_IDENTIFIER;
    std::string version = BV_APP_VERSION;
    int versionCode = BV_APP_VERSION_CODE;
    int platform = AppInfo::BuildPlatformCode();
};

// Built on first use, so it is ready even for a call made during static initialisation. Identifier
// and Version return references into it, so a held reference shows later changes.
State& S() {
    static State s;
    return s;
}

struct NamedPlatform {
    std::string_view name;
    int code;
};

// Names here must be lower case, because SetPlatform lowers its input before comparing.
constexpr NamedPlatform kNames[] = {
    {"android", AppInfo::kAndroid},
    {"ios", AppInfo::kIPhonePlayer},
    {"iphone", AppInfo::kIPhonePlayer},
    {"osx", AppInfo::kOSXPlayer},
    {"macos", AppInfo::kOSXPlayer},
    {"tvos", AppInfo::kTvOS},
    {"windows", AppInfo::kWindowsPlayer},
    {"win", AppInfo::kWindowsPlayer},
    {"linux", AppInfo::kLinuxPlayer},
    {"webgl", AppInfo::kWebGL},
    {"linux-editor", AppInfo::kLinuxEditor},
    {"osx-editor", AppInfo::kOSXEditor},
    {"windows-editor", AppInfo::kWindowsEditor},
};

}  // namespace

const std::string& AppInfo::Identifier() { return S().identifier; }
const std::string& AppInfo::Version() { return S().version; }
int AppInfo::VersionCode() { return S().versionCode; }
int AppInfo::PlatformCode() { return S().platform; }

int AppInfo::BuildPlatformCode() {
#if defined(__ANDROID__)
    return kAndroid;
#elif defined(__APPLE__)
    return kOSXPlayer;
#elif defined(_WIN32)
    return kWindowsPlayer;
#else
    return kLinuxPlayer;
#endif
}

bool AppInfo::SetPlatform(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& n : kNames)
        if (n.name == lower) {
            S().platform = n.code;
            return true;
        }
    // No name matched, so the whole text must be a non-negative number. "11" selects kAndroid;
    // "11x" fails because parsing stops before the end, and a number too large for int fails
    // through ec. A code outside the table is accepted.
    int code = 0;
    const auto [end, ec] = std::from_chars(lower.data(), lower.data() + lower.size(), code);
    if (lower.empty() || ec != std::errc() || end != lower.data() + lower.size() || code < 0) return false;
    S().platform = code;
    return true;
}

void AppInfo::SetPlatformCode(int code) { S().platform = code; }
void AppInfo::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }
void AppInfo::SetVersion(std::string version, int versionCode) {
    S().version = std::move(version);
    S().versionCode = versionCode;
}
// A fresh State runs the member defaults again, including BuildPlatformCode.
void AppInfo::Reset() { S() = State{}; }

}  // namespace Brawlvane
