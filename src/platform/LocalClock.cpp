/*
 * Gives local time in ticks, from the device or from a held value that stands still until it is
 * changed or released.
 */
#include "platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace Brawlvane {

namespace {
// Ticks between 1 January of year 1 and the Unix epoch.
constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000ULL;
}  // namespace

std::uint64_t LocalClock::DeviceTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
    // Adding the zone offset makes the count follow the local wall clock: at UTC+2 tm_gmtoff is
    // 7200, which adds 7,200,000,000 microseconds.
    const long long localMicros = sinceEpoch + static_cast<long long>(local.tm_gmtoff) * 1'000'000LL;
    return kUnixEpochTicks + static_cast<std::uint64_t>(localMicros) * 10ULL;
}

std::uint64_t LocalClock::Ticks() { return set_ ? *set_ : DeviceTicks(); }

void LocalClock::Set(std::uint64_t ticks) { set_ = ticks; }

void LocalClock::Advance(std::int64_t milliseconds) {
    const std::uint64_t base = Ticks();
    const auto delta =
        static_cast<std::uint64_t>(milliseconds < 0 ? -milliseconds : milliseconds) * kTicksPerMillisecond;
    // Going back stops at 0, since unsigned subtraction would wrap to a huge count.
    set_ = milliseconds < 0 ? (delta > base ? 0 : base - delta) : base + delta;
}

void LocalClock::UseDevice() { set_.reset(); }

}  // namespace Brawlvane
