#include "ads/CheckUpdate.h"

#include <utility>

#include "ads/AdSettings.h"
#include "ads/KitText.h"

namespace Brawlvane::Ads {
namespace {

std::string& Override() {
    static std::string url;
    return url;
}

const AdSettings* Settings() { return AdSettings::Shipped(); }

// Scheme and host (and port) of an address: "http://127.0.0.1:8765/a.txt" -> "http://127.0.0.1:8765".
std::string OriginOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    return url.substr(0, url.find('/', scheme + 3));
}

}  // namespace

std::string CheckUpdate::GD_SERVER() {
    const AdSettings* s = Settings();
    std::string server(s ? KitText::Trim(s->checkUpdateServer) : std::string_view());
    // A configuration address from the command line brings its server's check-update path with it,
    // unless the asset names another server: the development server answers both.
    if (server.empty() && !Override().empty()) server = OriginOf(Override());
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

std::string CheckUpdate::UrlUpdate() {
    const std::string server = GD_SERVER();
    if (server.empty()) return {};
    return server + "/mobileads/checkupdate";
}

std::string CheckUpdate::ConfigUrl() {
    if (!Override().empty()) return Override();
    const AdSettings* s = Settings();
    return s ? std::string(KitText::Trim(s->configUrl)) : std::string();
}

void CheckUpdate::SetConfigUrlOverride(std::string url) { Override() = std::move(url); }

}  // namespace Brawlvane::Ads
