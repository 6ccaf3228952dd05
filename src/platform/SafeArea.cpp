/*
 * Feeds the UI's safe insets from fixed values or from the platform. Once SetFixed has run,
 * Refresh returns before asking the platform, for the rest of the process.
 */
#include "platform/SafeArea.h"

#include <array>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"

namespace Brawlvane {
namespace {

bool& Fixed() {
    static bool fixed = false;
    return fixed;
}

}  // namespace

bool SafeArea::Parse(std::string_view text, bv::Insets& insets, std::string& error) {
    std::array<int, 4> v{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        const bool last = i + 1 == v.size();
        // The first three numbers need a comma after them and the last must end the text:
        // "0,40,0,20" passes, "0,40,0" and "0,40,0,20," fail. The end is tested before next is
        // read.
        if (ec != std::errc() || v[i] < 0 || (last ? next != end : (next == end || *next != ','))) {
            error = "\"" + std::string(text) + "\" is not four pixel counts L,T,R,B (0 or more)";
            return false;
        }
        p = next + (last ? 0 : 1);
    }
    // Written only after all four numbers parsed, so a failure leaves the caller's insets
    // untouched.
    insets = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
              static_cast<float>(v[3])};
    return true;
}

void SafeArea::SetFixed(bv::Insets insets) {
    Fixed() = true;
    bv::EventSystem::SetSafeInsets(insets);
}

void SafeArea::Refresh() {
    bv::Insets insets;
    if (Fixed() || !ReadPlatformInsets(insets)) return;
    if (insets == bv::EventSystem::safeInsets()) return;
    bv::EventSystem::SetSafeInsets(insets);
    bv::Log::Info("safe area: insets left {} top {} right {} bottom {}", insets.left, insets.top,
                  insets.right, insets.bottom);
}

}  // namespace Brawlvane
