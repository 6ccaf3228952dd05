/*
 * Checks the key, then holds reported events in memory until a flush writes them to the
 * AnalyticsSink. A flush comes from SendEventsBuffer(), from a full buffer or from the component's
 * destruction. The sink stamps the time as it writes, so a line carries the time of its flush, not
 * of its report.
 */
#include "platform/analytics/MetricaClient.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/analytics/AnalyticsSink.h"

namespace Brawlvane::Metrica {
namespace {
constexpr std::string_view kService = "AppMetrica";
// A client that is never asked to send still must not hold a whole run of events.
constexpr std::size_t kMaxBuffered = 1000;
}  // namespace

AppMetrica* AppMetrica::Instance() { return bv::SceneObject::FindObjectOfType<AppMetrica>(); }

bool AppMetrica::IsApiKey(const std::string& key) {
    if (key.size() != 36) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

bool AppMetrica::ActivateWithAPIKey(const std::string& apiKey) {
    if (!IsApiKey(apiKey)) {
        bv::Log::Warning("AppMetrica: the API key \"{}\" is not a 36-character key; not activated",
                         apiKey.substr(0, 40));
        return false;
    }
    apiKey_ = apiKey;
    activated_ = true;
    AnalyticsSink::Write(kService, "activate", {{"apiKey", apiKey_}});
    return true;
}

void AppMetrica::ReportEvent(const std::string& name, const Parameters& parameters) {
    if (!activated_) return;
    // Flushing first loses nothing: event 1001 writes the 1000 waiting ones, then waits alone.
    if (buffer_.size() >= kMaxBuffered) SendEventsBuffer();
    buffer_.push_back({name, parameters});
}

void AppMetrica::SendEventsBuffer() {
    for (const Event& e : buffer_) AnalyticsSink::Write(kService, e.name, {{"parameters", e.parameters}});
    buffer_.clear();
}

BV_REGISTER_COMPONENT(AppMetrica);

}  // namespace Brawlvane::Metrica
