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

}  // namespace

std::string CheckUpdate::GD_SERVER() {
    const AdSettings* s = Settings();
    if (!s) return {};
    std::string server(KitText::Trim(s->checkUpdateServer));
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
