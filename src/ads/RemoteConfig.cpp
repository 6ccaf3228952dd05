/*
 * Fetches the kit's configuration over HTTP and stores its key=value lines as preferences.
 * FetchConfiguration drives it: BeginRequest counts the launch, chooses the address and starts the
 * download, the routine waits, and FinishRequest checks the answer and passes a good body to
 * ApplyConfigurationFile. After the last line OpenPackageUpdate may open a store page or a link.
 * BeginRequest has to migrate old keys before it may wipe the kit's space. ConfigurationOutcome
 * carries the result to the completion callback.
 */
#include "ads/RemoteConfig.h"

#include "ads/AdsKitState.h"
#include "ads/CheckUpdate.h"
#include "ads/KitPrefs.h"
#include "ads/KitRandom.h"
#include "ads/KitText.h"
#include "ads/LogUtils.h"
#include "ads/MobileAdsConst.h"
#include "ads/Purchases.h"
#include "ads/StorePref.h"
#include "ads/VantorUtils.h"
#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "platform/AppInfo.h"
#include "platform/UrlOpener.h"

namespace Brawlvane::Ads {
namespace {

constexpr int kCheckUpdateEvery = 20;
constexpr std::string_view kAppleStorePage = "https://apps.apple.com/app/";
constexpr std::string_view kMarketPage = "market://details?id=";

// The cache-busting number comes from the kit's own sequence, not the game's: replays depend on that.
int QueryNonce() { return KitRandom::Range(0, 99); }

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
    // Launches 20, 40 and 60 go to the check-update service, if one is set, with the usual address
    // packed into its url parameter; launch 21 goes straight to url.
    if (played % kCheckUpdateEvery != 0) return url;
    std::string update = CheckUpdate::UrlUpdate();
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
    // An address that already has a query, such as the one LaunchAddress builds with "?url=", is
    // continued with '&'; a second '?' would not start a new parameter.
    out += address.find('?') != std::string::npos ? '&' : '?';
    out += "p=" + std::to_string(played);
    out += "&i=" + VantorUtils::PackageName();
    out += "&t=" + std::to_string(MobileAdsConst::Platform());
    out += "&v=" + VantorUtils::Version();
    out += "&r=" + std::to_string(r);
    return out;
}

std::string ConfigurationOutcome::Describe() const {
    switch (result) {
        case ConfigurationResult::NotRequested:
            return "configuration not requested (no address)";
        case ConfigurationResult::Received:
            if (applied.stored == 0) return "configuration received, nothing to apply";
            return "configuration applied (" + std::to_string(applied.stored) + " keys" +
                   (applied.refused > 0 ? ", " + std::to_string(applied.refused) + " refused" : "") + ")";
        case ConfigurationResult::Rejected:
            return "configuration refused: HTTP " + std::to_string(status) + ", nothing applied";
        case ConfigurationResult::Failed:
            return "configuration request failed: " + error;
    }
    return {};
}

std::shared_ptr<bv::WebRequest> RemoteConfig::BeginRequest(const std::string& url) {
    KitPrefs::MigrateLegacyKeys();
    Purchases::MigrateOnce();  // before a wipe of the kit's space could take an old removal with it
    // Counted before the request starts, so a launch whose download fails counts as well. A stored
    // 19 becomes 20 here, which makes this a check-update launch.
    const int played = StorePref::Played() + 1;
    StorePref::Played(played);
    const std::string address = LaunchAddress(url, played);
    if (StorePref::ClearCache()) {
        // The kit's keys only: a configuration server must never be able to erase a player's progress.
        KitPrefs::DeleteAll();
        bv::Log::Error("Cleaned cache.");
    }
    // Comes after the migrations, the count and the wipe, so these happen even when there is
    // nothing to download.
    if (address.empty()) return nullptr;

    bv::WebRequest::Options options;
    options.headers = {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}};
    // Zero or a negative number leaves the request's own default timeout in place.
    if (AdsKitState::requestTimeoutSeconds > 0)
        options.timeoutSeconds = static_cast<float>(AdsKitState::requestTimeoutSeconds);
    options.maxBodyBytes = kMaxFileBytes;
    LogUtils::LogError("AdsManager is loading...  ");
    return bv::WebRequest::Get(WithQuery(address, played, QueryNonce()), std::move(options));
}

ConfigurationOutcome RemoteConfig::FinishRequest(const bv::WebRequest& request) {
    ConfigurationOutcome outcome;
    // No answer at all is Failed, with the request's error text. An answer with a status outside
    // 200 to 299 is Rejected, and its body is not parsed.
    if (!request.received()) {
        LogUtils::LogError("AdsManager get configuration file failed: " + request.error());
        outcome.result = ConfigurationResult::Failed;
        outcome.error = request.error();
        return outcome;
    }
    outcome.status = request.status();
    if (outcome.status < 200 || outcome.status > 299) {
        // An error page or a proxy's answer is not a configuration: applying it would write its lines.
        LogUtils::LogError("AdsManager get configuration file failed: HTTP " +
                           std::to_string(outcome.status));
        outcome.result = ConfigurationResult::Rejected;
        return outcome;
    }
    LogUtils::Log("AdsManager fetch configuration done.");
    outcome.applied = ApplyConfigurationFile(request.body());
    outcome.result = ConfigurationResult::Received;
    return outcome;
}

// url is taken by value because the routine is suspended at co_await and may outlive the caller's
// string. completion, if set, is called with or without a request; when there is no address it
// gets a default ConfigurationOutcome.
bv::Routine RemoteConfig::FetchConfiguration(std::string url,
                                             std::function<void(const ConfigurationOutcome&)> completion) {
    std::shared_ptr<bv::WebRequest> request = BeginRequest(url);
    ConfigurationOutcome outcome;
    if (request) {
        co_await request;
        outcome = FinishRequest(*request);
    }
    if (completion) completion(outcome);
}

ConfigurationApplied RemoteConfig::ApplyConfigurationFile(std::string_view text) {
    ConfigurationApplied applied;
    // Tested here as well as in the request's options, since the text is a plain argument and need
    // not come from a download. An oversized file is dropped whole, before any key is written.
    if (text.size() > kMaxFileBytes) {
        bv::Log::Error("AdsManager configuration file of {} bytes refused (limit {})", text.size(),
                       kMaxFileBytes);
        return applied;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark is not part of a key

    // Counted once and then kept up to date by hand, so the store is not searched for all kit keys
    // on every line.
    std::size_t kept = KitPrefs::Count();
    int lineNo = 0;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // A CR LF pair is taken as one break, so lineNo matches the file; a lone CR or LF also
        // ends a line.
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
        // The value stops at the second '=': "A = b = c" stores "b" under "A".
        std::string_view value = line.substr(eq + 1);
        value = KitText::Trim(value.substr(0, value.find('=')));
        if (key.empty()) {
            ++applied.ignored;
            continue;
        }
        const bool known = KitPrefs::HasKey(key);
        // Only new keys meet the limit. With 512 keys kept, a line for an existing key is still
        // stored, while a new key is refused and the loop goes on to later lines.
        if (!known && kept >= KitPrefs::kMaxKeys) {
            ++applied.refused;
            continue;
        }
        // Stored as data only: the store binds keys and values, nothing here is run or used as a path.
        KitPrefs::SetString(key, value);
        // A key repeated in the file is known the second time: its later value wins, stored counts
        // both lines and kept grows once.
        kept += known ? 0 : 1;
        ++applied.stored;
    }
    if (applied.refused > 0)
        bv::Log::Warning("AdsManager configuration: {} new keys refused, the kit keeps at most {}",
                         applied.refused, KitPrefs::kMaxKeys);
    // The value is read through StorePref, not from text, so this runs even when the file had no
    // usable line.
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
        // A bare id needs a store page to open; a value starting with "http" has taken the branch
        // above and works on other platforms too.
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
