#pragma once
/// Analytics: the ads kit's events reported to the AppMetrica and Facebook app-events services.
#include <string>

#include "ads/AdCallbacks.h"

namespace Brawlvane {

/// Starts the AppMetrica client and registers its listener with the ads kit.
class MetricaUtils {
public:
    MetricaUtils() = delete;
    /// Creates the surviving "AppMetrica" object with an activated client unless one exists, then
    /// registers a new AnalyticListenner.
    static void Init(const std::string& apiKey);
};

/// Reports each kit event as the AppMetrica event "Ads" and sends it at once.
class AnalyticListenner : public Ads::IAnalyticListener {
public:
    void LogEvent(const std::string& action, const std::string& message) override;
};

/// Starts the Facebook client and registers its listener with the ads kit.
class FacebookAnalyticUtils {
public:
    FacebookAnalyticUtils() = delete;
    /// Activates the app, initialising the client first when needed, then registers a new
    /// FaceBookAnalyticListenner.
    static void Init();

    /// Reports each kit event as an app event named by the action; dropped while the client is not ready.
    class FaceBookAnalyticListenner : public Ads::IAnalyticListener {
    public:
        void LogEvent(const std::string& action, const std::string& message) override;
    };
};

}  // namespace Brawlvane
