#pragma once
/// The ads scenario runner (--ads-script FILE): scripts the sandbox networks and asks for shows at given
/// times, then prints one ADS line per request when it ends. A headless run of it shows an integrator
/// what the kit does with a network that misbehaves.
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/sandbox/SandboxAds.h"

namespace bv {
class Engine;
}

namespace Brawlvane {

struct AdsScript {
    struct NetworkLine {
        std::vector<Sandbox::Network> networks;
        Sandbox::Format format;
        std::string behaviour;
        float seconds = 0.0f;  // load-delay's argument
    };
    struct ShowLine {
        float at = 0.0f;
        Ads::SupportedAdTypes format;
    };
    std::vector<NetworkLine> networks;  // in file order: later lines override earlier ones
    std::vector<ShowLine> shows;        // in time order

    /// Reads the file; false with "file:line: why" on the first line that does not parse.
    static bool Load(const std::string& path, AdsScript& out, std::string& error);
    /// Parses the text (path only names it in errors).
    static bool Parse(const std::string& text, const std::string& path, AdsScript& out, std::string& error);
};

/// Scripts the run's sandbox networks now (before the kit starts them) and asks for the shows as the
/// run reaches their times. With quitWhenDone the run ends once every show has ended.
void StartAdsScript(bv::Engine& engine, const AdsScript& script, bool quitWhenDone);

}  // namespace Brawlvane
