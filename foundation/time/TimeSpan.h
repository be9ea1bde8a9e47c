/*
 * Wraps one signed 64-bit tick count and converts it to and from larger units. The unit constants
 * build on each other, and comparisons work on the ticks alone.
 */
#pragma once

#include <compare>
#include <cstdint>

// A length of time in 100-nanosecond ticks, the unit the record's dates use.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerHour = TicksPerSecond * 3600;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}

    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds * TicksPerSecond); }
    // The product must fit in 64 bits, which holds up to about 10.6 million days either way.
    static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * TicksPerDay); }

    constexpr int64_t Ticks() const { return ticks; }
    // Whole days, truncated toward zero.
    constexpr int64_t Days() const { return ticks / TicksPerDay; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    // The cast comes before the division to keep the fraction: 36 hours give 1.5 from TotalDays()
    // but 1 from Days(). The date manager's interval test relies on this.
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Negative when an earlier date is the result of subtracting a later one.
    int64_t ticks = 0;
};
