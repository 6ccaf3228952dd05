#pragma once
/// LocalClock: the device's wall clock in local time, as a tick count (100 ns units since 1 January of
/// year 1). Daily timers read it; tests set it so a day passes without waiting.
#include <cstdint>
#include <optional>

namespace Brawlvane {

class LocalClock {
public:
    LocalClock() = delete;
    static constexpr std::uint64_t kTicksPerMillisecond = 10'000;
    static constexpr std::uint64_t kTicksPerSecond = 10'000'000;

    /// Now on the local clock (the set time while one is set).
    static std::uint64_t Ticks();
    /// Holds the clock at this tick count until Advance, Set again or UseDevice.
    static void Set(std::uint64_t ticks);
    /// Moves a set clock on (or back, when negative); sets it from the device clock first if none is set.
    static void Advance(std::int64_t milliseconds);
    /// Back to the device clock.
    static void UseDevice();

private:
    static std::uint64_t DeviceTicks();
    static inline std::optional<std::uint64_t> set_;
};

}  // namespace Brawlvane
