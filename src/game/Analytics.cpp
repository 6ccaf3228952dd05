/*
 * Forwards the ads kit's events to AppMetrica and Facebook. Each Init gets its client going and
 * then adds a listener to the kit's manager; the listener's LogEvent turns an action and a message
 * into an event of that service. A static initialiser hands both Init functions to AdsTest, so the
 * kit can call them without depending on game code.
 */
#include "game/Analytics.h"

#include <memory>

#include "ads/AdSettings.h"
#include "ads/AdsTest.h"
#include "ads/BaseMobileAdsSDKManager.h"
#include "ads/LogUtils.h"
#include "engine/core/SceneObject.h"
#include "platform/analytics/FacebookClient.h"
#include "platform/analytics/MetricaClient.h"

namespace Brawlvane {

using Metrica::AppMetrica;
namespace Fb = FacebookSdk;

void MetricaUtils::Init(const std::string& apiKey) {
    // An existing client is kept as it is, and apiKey then goes unused.
    if (!AppMetrica::Instance()) {
        bv::SceneObject* obj = bv::SceneObject::Create("AppMetrica");
        bv::DontDestroyOnLoad(obj);
        obj->AddComponent<AppMetrica>()->ActivateWithAPIKey(apiKey);
    }
    Ads::BaseMobileAdsSDKManager::Instance()->addAnalyticListener(std::make_shared<AnalyticListenner>());
}

void AnalyticListenner::LogEvent(const std::string& action, const std::string& message) {
    AppMetrica* client = AppMetrica::Instance();
    // Without a client the event is dropped, not queued.
    if (!client) return;
    client->ReportEvent("Ads", {{"action", action}, {"message", message}});
    client->SendEventsBuffer();
}

void FacebookAnalyticUtils::Init() {
    if (Fb::FB::IsInitialized()) {
        Fb::FB::ActivateApp();
    } else {
        // The application identity is a setting of the build, like the analytics key.
        const Ads::AdSettings* settings = Ads::AdSettings::Shipped();
        // Initialisation reports back through the first callback, which checks IsInitialized again
        // because it also has to handle failure. Without shipped settings the id falls back to an
        // empty string.
        Fb::FB::Init(
            settings ? settings->facebookAppId : std::string(),
            [] {
                if (Fb::FB::IsInitialized())
                    Fb::FB::ActivateApp();
                else
                    Ads::LogUtils::Log("Failed to Initialize the Facebook SDK");
            },
            [](bool) {});
    }
    // The listener is added without waiting for the callback; until the client is ready, its
    // LogEvent drops events.
    Ads::BaseMobileAdsSDKManager::Instance()->addAnalyticListener(
        std::make_shared<FaceBookAnalyticListenner>());
}

void FacebookAnalyticUtils::FaceBookAnalyticListenner::LogEvent(const std::string& action,
                                                                const std::string& message) {
    if (!Fb::FB::IsInitialized()) {
        Ads::LogUtils::Log(" Facebook SDK not ready");
        return;
    }
    // The action is sent twice, as the event name and as the content id; nullopt means there is no
    // numeric value to sum.
    Fb::FB::LogAppEvent(action, std::nullopt, {{"fb_content_id", action}, {"fb_description", message}});
}

// The kit's start-up lives below the game and cannot name these; it is handed them here, as the
// linked game starts.
[[maybe_unused]] static const bool kAnalyticsForKitStartUp =
    (Ads::AdsTest::SetAnalytics({&MetricaUtils::Init, &FacebookAnalyticUtils::Init}), true);

}  // namespace Brawlvane
