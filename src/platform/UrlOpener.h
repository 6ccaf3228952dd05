#pragma once
/// UrlOpener: opens web and store links through the system (SDL_OpenURL; on the Linux desktop the desktop's
/// opener started without a shell).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brawlvane {

/// Only http, https and market links are opened; anything else is refused with a log line.
/// The link is handed to the launcher as one argument of its own: no shell ever parses it.
class UrlOpener {
public:
    /// Runs a program given as argv (argv[0] is looked up on PATH). True when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens the link if it is allowed. Headless runs only log it unless a launcher was injected.
    static bool Open(std::string_view url);
    /// http://host..., https://host... or market://...; no blanks, control characters or over-long links.
    static bool IsAllowed(std::string_view url);

    /// Replaces the launcher (tests record the argv); an empty one restores the default.
    static void SetLauncher(Launcher launcher);
    /// The Linux desktop's launcher: posix_spawnp of argv[0] with argv, no shell (refused elsewhere).
    static bool SpawnDetached(const std::vector<std::string>& argv);
    /// The phone's (and every other platform's) way: SDL_OpenURL. True when the system took the link.
    static bool OpenWithSystem(const std::string& url);
};

}  // namespace Brawlvane
