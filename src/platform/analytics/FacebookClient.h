#pragma once
/// The desktop client of the Facebook app-events service: initialise, activate the app, log app events.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Brawlvane::FacebookSdk {

using Parameters = std::map<std::string, std::string>;

/// Initialised once per run with the app's identity; the completion arrives on a later frame, like
/// the service's own. Without an app id the initialisation fails and IsInitialized stays false.
class FB {
public:
    static bool IsInitialized();
    /// onInitComplete runs on the next frame; onVisibility is kept for the visibility changes the
    /// desktop never has.
    static void Init(const std::string& appId, std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onVisibility);
    static void ActivateApp();
    /// Delivers the event to the analytics sink; dropped unless initialised.
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                            const Parameters& parameters);
    /// Back to not initialised (tests).
    static void Reset();
};

}  // namespace Brawlvane::FacebookSdk
