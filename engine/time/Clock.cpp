/*
 * Reads the system's steady and calendar clocks; monotonic ticks count from the object's
 * construction, so a change of the calendar does not move them.
 */
#include "engine/time/Clock.h"

#include <ctime>

namespace engine {

SystemClock::SystemClock() : start(std::chrono::steady_clock::now()) {}

Ticks SystemClock::MonotonicTicks() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::minutes SystemClock::LocalOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 7200 gives 120 minutes.
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

} // namespace engine
