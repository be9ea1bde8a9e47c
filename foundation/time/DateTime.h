#pragma once

#include "foundation/time/TimeSpan.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

// A calendar date and time as a tick count since 0001-01-01 00:00:00 (the
// record's date encoding). It carries no time zone: the game stores trusted
// UTC times and local midnights as they are given. Arithmetic saturates at
// MinValue and MaxValue instead of wrapping, so a huge duration cannot turn
// an expiry into a date in the past.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum date, tick 0.
    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return FromTicks(MaxTicks); }
    // Ticks outside the date range are clamped into it.
    static constexpr DateTime FromTicks(int64_t ticks) {
        DateTime date;
        date.ticks = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        return date;
    }
    // False for a field outside its range (30 February, hour 24, year 0).
    static bool TryFromParts(int year, int month, int day, int hour, int minute, int second, DateTime& result);
    // The caller guarantees valid fields (tests, constants).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTimePoint(std::chrono::system_clock::time_point point);

    constexpr int64_t Ticks() const { return ticks; }
    std::chrono::system_clock::time_point ToTimePoint() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / (TimeSpan::TicksPerSecond * 60) % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    // 0 is Sunday, as in HTTP dates.
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7); }
    // Midnight of the same day.
    DateTime Date() const { return FromTicks(ticks - ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t delta) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(int64_t milliseconds) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int64_t days) const;

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

private:
    int64_t ticks = 0;
};
