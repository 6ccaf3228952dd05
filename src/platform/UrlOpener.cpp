/*
 * Opens links outside the game. Open first filters the link through IsAllowed, then gives it to
 * the first taker that applies: an injected launcher, the log when there is no engine or it runs
 * headless, or the platform's opener. True means the link was handed over, not that a page
 * appeared.
 */
#include "platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

// The Linux desktop starts its opener itself (argv, no shell); everywhere else SDL hands the link to the
// system (on Android an ACTION_VIEW intent; posix_spawn does not exist there before API 28).
#if defined(__linux__) && !defined(__ANDROID__)
#define BV_SPAWN_OPENER 1
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#else
#define BV_SPAWN_OPENER 0
#endif

namespace Brawlvane {
namespace {

constexpr std::size_t kMaxLinkLength = 2048;

// An empty launcher means none is injected, which is what Open tests.
UrlOpener::Launcher& Injected() {
    static UrlOpener::Launcher launcher;
    return launcher;
}

#if BV_SPAWN_OPENER
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// The opener hands off and exits quickly; collect it later so no zombie stays behind.
void ReapChildren() {
    auto& c = Children();
    // With WNOHANG, waitpid returns 0 while the child still runs, and that child stays listed. A
    // collected child or an error gives non-zero, and the pid is dropped.
    c.erase(std::remove_if(c.begin(), c.end(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
            c.end());
}
#endif

// Only s is lowered, so the prefix must be passed in lower case.
bool HasPrefixNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    // Refuses spaces, control characters and DEL anywhere in the link; bytes from 0x80 up pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string_view rest;
    if (HasPrefixNoCase(url, "https://"))
        rest = url.substr(8);
    else if (HasPrefixNoCase(url, "http://"))
        rest = url.substr(7);
    else if (HasPrefixNoCase(url, "market://"))
        rest = url.substr(9);
    else
        return false;
    // A host (or, for market links, a path such as details?id=...) must follow the scheme.
    return !rest.empty() && rest.front() != '/';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // The logged link is cut to 200 characters, since a refused one can be of any length.
        bv::Log::Warning("UrlOpener: refused to open \"{}\" (only http, https and market links open)",
                         std::string(url.substr(0, 200)));
        return false;
    }
    // Built on every platform, because an injected launcher receives the full argv and
    // OpenWithSystem takes the link from its second element.
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    if (Injected()) return Injected()(argv);
    bv::Engine* engine = bv::Engine::TryGet();
    if (!engine || engine->options().headless) {
        bv::Log::Info("UrlOpener: open {}", std::string(url));
        return true;
    }
#if BV_SPAWN_OPENER
    return SpawnDetached(argv);
#else
    return OpenWithSystem(argv[1]);
#endif
}

bool UrlOpener::OpenWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        bv::Log::Warning("UrlOpener: the system did not open the link: {}", SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetLauncher(Launcher launcher) { Injected() = std::move(launcher); }

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
#if !BV_SPAWN_OPENER
    (void)argv;
    bv::Log::Warning("UrlOpener: starting programs is for the desktop only");
    return false;
#else
    if (argv.empty()) return false;
    // Earlier openers are collected at the next launch, so the latest one stays listed until then.
    ReapChildren();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers refer into argv's strings, which must stay alive and unchanged until the
    // spawn call returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so rc is logged rather than errno.
    if (rc != 0) {
        bv::Log::Warning("UrlOpener: could not start {} (error {})", argv[0], rc);
        return false;
    }
    Children().push_back(pid);
    return true;
#endif
}

}  // namespace Brawlvane
