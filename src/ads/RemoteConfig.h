#pragma once
/// The remote configuration: the request made once per launch and the key=value file it brings back.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace bv {
class WebRequest;
}

namespace Brawlvane::Ads {

enum class ConfigurationResult {
    NotRequested,  ///< no address: nothing was asked for
    Received,      ///< a 2xx response arrived and its body was applied
    Rejected,      ///< a response arrived with another status: its body is an error page, not applied
    Failed,        ///< no response: no connection, time-out, or a body over the size limit
};

/// What applying a file did.
struct ConfigurationApplied {
    int stored = 0;   ///< key=value lines written
    int ignored = 0;  ///< lines without "=" or without a key
    int skipped = 0;  ///< lines that are not text (binary garbage)
    int refused = 0;  ///< new keys past the kit's key limit
    bool linkOpened = false;
};

/// The outcome of one configuration step, for the status line a run prints.
struct ConfigurationOutcome {
    ConfigurationResult result = ConfigurationResult::NotRequested;
    ConfigurationApplied applied;
    long status = 0;    ///< HTTP status when a response arrived
    std::string error;  ///< transport error text when none did

    /// True only when the file wrote something.
    bool Applied() const { return result == ConfigurationResult::Received && applied.stored > 0; }
    /// One line: "configuration applied (3 keys)", "configuration not requested (no address)", ...
    std::string Describe() const;
};

class RemoteConfig {
public:
    /// A configuration file is a few kilobytes; anything past this is refused whole, unread.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    /// Runs the configuration step once: counts the launch, maybe wipes the store, requests the file
    /// without blocking, applies it, then calls completion on the main thread. Start it from a behaviour:
    /// `StartRoutine(RemoteConfig::FetchConfiguration(url, done))`.
    static bv::Routine FetchConfiguration(std::string url,
                                          std::function<void(const ConfigurationOutcome&)> completion);

    /// The steps before the transfer: launch count, the address of this launch, "CLEAR_CACHE". Returns
    /// the running request, or null when there is no address to ask.
    static std::shared_ptr<bv::WebRequest> BeginRequest(const std::string& url);
    /// The steps after it: logs, applies a received 2xx body, reports the outcome.
    static ConfigurationOutcome FinishRequest(const bv::WebRequest& request);

    /// The address asked at launch `played` before the query: every 20th launch the check-update
    /// address carrying url in Base64, otherwise url itself ("" for none).
    static std::string LaunchAddress(const std::string& url, int played);
    /// address + ("&" or "?") + "p=..&i=..&t=..&v=..&r=.." with r drawn from 0 to 99.
    static std::string WithQuery(const std::string& address, int played, int r);

    /// Writes every "key=value" line into the kit's key space (KitPrefs; new keys past its limit are
    /// refused), then follows "PACKAGE_UPDATE".
    static ConfigurationApplied ApplyConfigurationFile(std::string_view text);
    /// Opens the "PACKAGE_UPDATE" store page or link, if any, through the URL opener.
    static bool OpenPackageUpdate();
};

}  // namespace Brawlvane::Ads
