/*
 * Keeps the menu's indexes and levels in range and reads the whole numbers its buttons send as
 * text.
 */
#include "menu/MenuRules.h"

#include <charconv>

#include "engine/base/Log.h"

namespace Brawlvane {

int WrapIndex(int index, int step, int count) {
    if (count <= 0) return 0;
    // Added in 64 bits, so a huge step cannot overflow int before the range checks.
    const long long next = static_cast<long long>(index) + step;
    if (next < 0) return count - 1;
    // An overshoot lands on the first entry whatever its size: index 3, step 3, count 5 gives 0,
    // not 1.
    if (next > count - 1) return 0;
    return static_cast<int>(next);
}

int StepLevel(int level, int step, int last) {
    const long long next = static_cast<long long>(level) + step;
    if (next < 1) return last;
    if (next > last) return 1;
    return static_cast<int>(next);
}

int ClampSavedIndex(int index, int count, std::string_view key) {
    if (count <= 0 || (index >= 0 && index < count)) return count <= 0 ? 0 : index;
    bv::Log::Warning("menu: saved {} = {} is outside the list of {}; showing entry 0", key, index, count);
    return 0;
}

}  // namespace Brawlvane

namespace Brawlvane {

std::optional<int> WholeNumber(std::string_view text) {
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace Brawlvane
