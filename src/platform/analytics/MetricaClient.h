#pragma once
/// AppMetrica: the desktop client of the AppMetrica analytics service, a component on a surviving object.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Brawlvane::Metrica {

/// Activated with an API key; reported events wait in a buffer until SendEventsBuffer delivers them
/// to the analytics sink.
class AppMetrica : public bv::Behaviour {
public:
    using Parameters = std::map<std::string, std::string>;

    /// The client attached to a live object, or null.
    static AppMetrica* Instance();

    /// Starts the client with the service's API key (36 characters, 8-4-4-4-12 hexadecimal groups).
    /// A malformed key is refused with a warning; events reported before activation are dropped.
    bool ActivateWithAPIKey(const std::string& apiKey);
    bool activated() const { return activated_; }
    /// The 8-4-4-4-12 hexadecimal form of an API key.
    static bool IsApiKey(const std::string& key);

    void ReportEvent(const std::string& name, const Parameters& parameters);
    /// Delivers the buffered events now.
    void SendEventsBuffer();
    std::size_t buffered() const { return buffer_.size(); }

    void OnDestroy() override { SendEventsBuffer(); }

private:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    bool activated_ = false;
    std::string apiKey_;
    std::vector<Event> buffer_;
};

}  // namespace Brawlvane::Metrica
