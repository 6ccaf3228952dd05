/*
 * Keeps a table of check functions per component type and runs them against a loaded component,
 * which they report on through ValueCheck. Those checks only count and log, whereas ClampSetting
 * also changes the value it is given.
 */
#include "engine/scene/ValueCheck.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "engine/base/Log.h"

namespace bv {
namespace {

using CheckFn = std::function<void(const Component&, ValueCheck&)>;

// A function-local static is built on first use, so registrations made during static
// initialisation find it ready whatever the order of source files.
std::map<const ComponentType*, std::vector<CheckFn>>& Checks() {
    static std::map<const ComponentType*, std::vector<CheckFn>> checks;
    return checks;
}

}  // namespace

void ValueCheck::Warn(std::string_view field, std::string_view why) {
    ++warnings_;
    Log::Warning("{}: {}", where_(field), why);
}

// NaN passes here, since it does not compare below 0.
void ValueCheck::NotNegative(std::string_view field, double value) {
    if (value < 0.0) Warn(field, fmt::format("{} is negative; it should be 0 or more", value));
}

// The negated comparison makes NaN warn as well as 0 and negatives.
void ValueCheck::Positive(std::string_view field, double value) {
    if (!(value > 0.0)) Warn(field, fmt::format("{} should be more than 0", value));
}

// Both ends count as inside; NaN fails the comparison and warns.
void ValueCheck::InRange(std::string_view field, double value, double min, double max) {
    if (!(value >= min && value <= max))
        Warn(field, fmt::format("{} is outside the sensible range {} to {}", value, min, max));
}

namespace {
template <typename T>
bool Clamp(std::string_view where, std::string_view field, T& value, T min, T max) {
    if (value >= min && value <= max) return true;
    const T clamped = value < min ? min : max;  // NaN is not below min: it becomes max, like a huge value
    Log::Warning("{}, field \"{}\": {} is outside the sensible range {} to {}; using {}", where, field, value,
                 min, max, clamped);
    value = clamped;
    return false;
}
}  // namespace

bool ClampSetting(std::string_view where, std::string_view field, float& value, float min, float max) {
    return Clamp(where, field, value, min, max);
}

bool ClampSetting(std::string_view where, std::string_view field, int& value, int min, int max) {
    return Clamp(where, field, value, min, max);
}

void ValueChecks::Run(const Component& c, ValueCheck& check) {
    // Looks up the exact type only, and find avoids adding empty entries for types without checks.
    auto it = Checks().find(&c.type());
    if (it == Checks().end()) return;
    for (const CheckFn& fn : it->second) fn(c, check);
}

void ValueChecks::Add(const ComponentType* type, CheckFn check) {
    // Several checks may share a type; they run in the order they were added.
    Checks()[type].push_back(std::move(check));
}

}  // namespace bv
