#pragma once
/// Load-time checks of values no design needs (negative sizes, zero health, negative durations). A finding
/// is a warning naming the file, the object and the field; the value itself is kept.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Registration.h"
#include "engine/core/Component.h"

namespace bv {

/// Collects the warnings of one component as it is loaded.
class ValueCheck {
public:
    /// where(field) gives the place a warning names: file, object path and component field.
    explicit ValueCheck(std::function<std::string(std::string_view field)> where)
        : where_(std::move(where)) {}

    void Warn(std::string_view field, std::string_view why);
    /// Sizes, radii and durations: 0 or more.
    void NotNegative(std::string_view field, double value);
    /// Health, speeds of things that must move: more than 0.
    void Positive(std::string_view field, double value);
    void InRange(std::string_view field, double value, double min, double max);

    int warnings() const { return warnings_; }

private:
    std::function<std::string(std::string_view)> where_;
    int warnings_ = 0;
};

/// A setting outside [min, max] is set to the nearer end, with a warning naming where and field.
/// Returns true when the value was in range.
bool ClampSetting(std::string_view where, std::string_view field, float& value, float min, float max);
bool ClampSetting(std::string_view where, std::string_view field, int& value, int min, int max);

/// The checks of one component type, run by the scene loader once the component's fields are read.
class ValueChecks {
public:
    template <typename T>
    static bool Register(void (*check)(const T&, ValueCheck&)) {
        Add(&TypeOf<T>(), [check](const Component& c, ValueCheck& v) { check(static_cast<const T&>(c), v); });
        return true;
    }
    static void Run(const Component& c, ValueCheck& check);

private:
    static void Add(const ComponentType* type, std::function<void(const Component&, ValueCheck&)> check);
};

}  // namespace bv

#define BV_REGISTER_VALUE_CHECK(T, fn) \
    BV_REGISTRATION_FUNCTION(value_check, T, ::bv::ValueChecks::Register<T>(fn))
