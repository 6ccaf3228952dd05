#include "ads/CheckUpdate.h"

#include <utility>

#include "ads/AdSettings.h"
#include "ads/KitText.h"
#include "ads/StorePref.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"

namespace Brawlvane::Ads {
namespace {

std::string& Override() {
    static std::string url;
    return url;
}

// Reads the asset without creating or changing anything; no engine or no asset means no address.
const AdSettings* Settings() {
    if (!bv::Engine::TryGet()) return nullptr;
    std::string error;
    return dynamic_cast<const AdSettings*>(
        bv::Resources::LoadAsset(StorePref::AdsSettingDataFileName(), error));
}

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
