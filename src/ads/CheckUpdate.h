#pragma once
/// CheckUpdate: where the remote configuration comes from. Both addresses are settings, never code.
#include <string>

namespace Brawlvane::Ads {

class CheckUpdate {
public:
    /// Base address (scheme and host) of the check-update service: the settings asset's checkUpdateServer.
    static std::string GD_SERVER();
    /// GD_SERVER() + "/mobileads/checkupdate"; "" when no server is configured.
    static std::string UrlUpdate();

    /// The configuration file's address: the command line's --config-url when given, else the settings
    /// asset's configUrl ("" for none).
    static std::string ConfigUrl();
    /// Set by the app from --config-url; "" goes back to the asset's address.
    static void SetConfigUrlOverride(std::string url);
};

}  // namespace Brawlvane::Ads
