/*
 * Turns Facebook calls into lines in the AnalyticsSink. Init() completes on a later frame through
 * the SandboxAds queue, and only then can the shared state be marked initialised. ActivateApp()
 * and LogAppEvent() check that flag, so calls made earlier are dropped, not queued.
 */
#include "platform/analytics/FacebookClient.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/sandbox/SandboxAds.h"

namespace Brawlvane::FacebookSdk {
namespace {

constexpr std::string_view kService = "Facebook";

struct State {
    bool initialized = false;
    std::string appId;
    std::function<void(bool)> onVisibility;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool FB::IsInitialized() { return S().initialized; }

void FB::Init(const std::string& appId, std::function<void()> onInitComplete,
              std::function<void(bool)> onVisibility) {
    S().onVisibility = std::move(onVisibility);
    Sandbox::SandboxAds::Get().Schedule({}, [appId, done = std::move(onInitComplete)] {
        State& s = S();
        s.appId = appId;
        s.initialized = !appId.empty();
        if (s.initialized)
            AnalyticsSink::Write(kService, "init", {{"appId", appId}});
        else
            bv::Log::Warning("Facebook: no app id is set; the client stays uninitialised");
        // Runs after a failed initialisation too, so the caller has to ask IsInitialized() whether
        // it worked.
        if (done) done();
    });
}

void FB::ActivateApp() {
    if (!S().initialized) return;
    AnalyticsSink::Write(kService, "activateApp", nlohmann::json::object());
}

void FB::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const Parameters& parameters) {
    if (!S().initialized) return;
    // Nested under one key because Write() copies top-level fields over its own: a parameter named
    // "event" would otherwise replace the event's name.
    nlohmann::json fields = {{"parameters", parameters}};
    fields["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    AnalyticsSink::Write(kService, logEvent, fields);
}

void FB::Reset() { S() = State{}; }

}  // namespace Brawlvane::FacebookSdk
