#pragma once
/// LogUtils: the ads kit's logger, silent unless kit logging is switched on.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Brawlvane::Ads {

/// Writes to the engine log with the tag "Google" while AdsKitState::loggerEnabled is set; otherwise nothing.
/// Game screens log their errors through it too, so the kit's switch silences them as well.
class LogUtils {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static bool Enabled();

    // Formatting happens only when logging is on.
    template <typename... A>
    static void Log(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) Log(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <typename... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) LogWarning(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <typename... A>
    static void LogError(fmt::format_string<A...> f, A&&... a) {
        if (Enabled()) LogError(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
};

}  // namespace Brawlvane::Ads
