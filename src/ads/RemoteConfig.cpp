#include "ads/RemoteConfig.h"

#include <random>

#include "ads/AdsKitState.h"
#include "ads/CheckUpdate.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"
#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/Prefs.h"
#include "platform/AppInfo.h"
#include "platform/UrlOpener.h"

namespace Brawlvane::Ads {
namespace {

constexpr int kCheckUpdateEvery = 20;
constexpr std::string_view kAppleStorePage = "https://apps.apple.com/app/";
constexpr std::string_view kMarketPage = "market://details?id=";

// The cache-busting number must not draw from the game's seeded generator: replays depend on it.
int QueryNonce() {
    static std::minstd_rand gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(gen);
}

// Store ids are package or app ids; anything else would smuggle extra parts into the store link.
bool LooksLikeAppId(std::string_view s) {
    if (s.empty() || s.size() > 255) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}

}  // namespace

std::string RemoteConfig::LaunchAddress(const std::string& url, int played) {
    if (played % kCheckUpdateEvery != 0) return url;
    const std::string update = CheckUpdate::UrlUpdate();
    if (update.empty()) {
        // No check-update service configured: keep asking the usual address instead of a broken one.
        LogUtils::LogWarning("AdsManager no check-update server set, using the configuration address.");
        return url;
    }
    if (url.empty()) return update;
    return update + "?url=" + VantorUtils::Base64Encode(url);
}

std::string RemoteConfig::WithQuery(const std::string& address, int played, int r) {
    std::string out = address;
    out += address.find('?') != std::string::npos ? '&' : '?';
    out += "p=" + std::to_string(played);
    out += "&i=" + VantorUtils::PackageName();
    out += "&t=" + std::to_string(MobileAdsConst::Platform());
    out += "&v=" + VantorUtils::Version();
    out += "&r=" + std::to_string(r);
    return out;
}

std::shared_ptr<bv::WebRequest> RemoteConfig::BeginRequest(const std::string& url) {
    const int played = StorePref::Played() + 1;
    StorePref::Played(played);
    const std::string address = LaunchAddress(url, played);
    if (StorePref::ClearCache()) {
        bv::Prefs::DeleteAll();
        bv::Log::Error("Cleaned cache.");
    }
    if (address.empty()) return nullptr;

    bv::WebRequest::Options options;
    options.headers = {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}};
    if (AdsKitState::requestTimeoutSeconds > 0)
        options.timeoutSeconds = static_cast<float>(AdsKitState::requestTimeoutSeconds);
    options.maxBodyBytes = kMaxFileBytes;
    LogUtils::LogError("AdsManager is loading...  ");
    return bv::WebRequest::Get(WithQuery(address, played, QueryNonce()), std::move(options));
}

ConfigurationResult RemoteConfig::FinishRequest(const bv::WebRequest& request) {
    if (!request.received()) {
        LogUtils::LogError("AdsManager get configuration file failed: " + request.error());
        return ConfigurationResult::Failed;
    }
    LogUtils::Log("AdsManager fetch configuration done.");
    ApplyConfigurationFile(request.body());
    return ConfigurationResult::Received;
}

bv::Routine RemoteConfig::FetchConfiguration(std::string url,
                                             std::function<void(ConfigurationResult)> completion) {
    std::shared_ptr<bv::WebRequest> request = BeginRequest(url);
    ConfigurationResult result = ConfigurationResult::NotRequested;
    if (request) {
        co_await request;
        result = FinishRequest(*request);
    }
    if (completion) completion(result);
}

ConfigurationApplied RemoteConfig::ApplyConfigurationFile(std::string_view text) {
    ConfigurationApplied applied;
    if (text.size() > kMaxFileBytes) {
        bv::Log::Error("AdsManager configuration file of {} bytes refused (limit {})", text.size(),
                       kMaxFileBytes);
        return applied;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark is not part of a key

    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos)
            text = {};
        else
            text.remove_prefix(
                end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1));
        ++lineNo;

        if (!KitText::IsText(line)) {
            ++applied.skipped;
            LogUtils::LogWarning("AdsManager configuration line {} skipped: not text", lineNo);
            continue;
        }
        const std::size_t eq = line.find('=');
        std::size_t parts = 1;
        for (char c : line) parts += c == '=';
        if (LogUtils::Enabled())
            LogUtils::Log(" line data: " + std::string(line) + " | data: " + std::to_string(parts));
        if (eq == std::string_view::npos) {
            ++applied.ignored;
            continue;
        }
        const std::string_view key = KitText::Trim(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        value = KitText::Trim(value.substr(0, value.find('=')));
        if (key.empty()) {
            ++applied.ignored;
            continue;
        }
        // Stored as data only: the store binds keys and values, nothing here is run or used as a path.
        bv::Prefs::SetString(key, value);
        ++applied.stored;
    }
    applied.linkOpened = OpenPackageUpdate();
    return applied;
}

bool RemoteConfig::OpenPackageUpdate() {
    const std::string value = StorePref::PackageUpdate();
    if (value.empty() || KitText::Lower(value) == "false") return false;
    std::string link;
    if (value.rfind("http", 0) == 0) {
        link = value;
    } else {
        const int platform = MobileAdsConst::Platform();
        const bool android = platform == AppInfo::kAndroid;
        if (!android && !MobileAdsConst::IsApplePlayer()) return false;
        if (!LooksLikeAppId(value)) {
            bv::Log::Warning("AdsManager PACKAGE_UPDATE \"{}\" is not an app id; nothing opened",
                             value.substr(0, 100));
            return false;
        }
        link = std::string(android ? kMarketPage : kAppleStorePage) + value;
    }
    return UrlOpener::Open(link);
}

}  // namespace Brawlvane::Ads
