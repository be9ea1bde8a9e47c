/*
 * Converts between calendar fields, ticks and system_clock time points, and does saturating date
 * arithmetic. Calendar conversions pass through a day count from 1970: DaysFromCivil builds it,
 * CivilFromDays takes it apart, and DaysFrom0001To1970 shifts it to the tick origin. The Add
 * methods for larger units scale to ticks and finish in AddTicks, unless the scaling itself
 * overflows.
 */
#include "foundation/time/DateTime.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int64_t DaysFrom0001To1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Years start in March here, which puts the leap day last: 2024-02-29 is the final day of year
    // 2023.
    year -= month <= 2;
    // Integer division truncates toward zero, so 399 is subtracted first to round negative years
    // down: year -1 lands in era -1.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months run from 0 for March to 11 for February, and the formula gives the days before each:
    // April is 1, and (153 + 2) / 5 = 31, the length of March.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct Civil {
    int Year;
    int Month;
    int Day;
};

Civil CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, the leap day ending the fourth
    // year, gives 1459 / 365 = 3; without the correction it would give 4.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, which is April, and the next line
    // gives 31 - 31 + 1 = 1, the first.
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; TryFromParts checks that first.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysFrom0001To1970); }
} // namespace

bool DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second, DateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysFrom0001To1970;
    const int64_t seconds = (static_cast<int64_t>(hour) * 60 + minute) * 60 + second;
    result = FromTicks(days * TimeSpan::TicksPerDay + seconds * TimeSpan::TicksPerSecond);
    return true;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    DateTime result;
    // The outcome is ignored, so invalid fields yield the minimum date.
    TryFromParts(year, month, day, hour, minute, second, result);
    return result;
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point point) {
    using namespace std::chrono;
    // 100 ns units; system_clock counts from 1970 on every platform we build for.
    const int64_t sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(point.time_since_epoch()).count();
    return DateTime().AddTicks(UnixEpochTicks).AddTicks(sinceEpoch);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using namespace std::chrono;
    using Hundreds = duration<int64_t, std::ratio<1, 10'000'000>>;
    // The clock's own unit may be finer than ours and cover fewer years; clamp to what it holds.
    const Hundreds limit = duration_cast<Hundreds>(system_clock::duration::max());
    Hundreds sinceEpoch(ticks - UnixEpochTicks);
    // With a nanosecond clock the limit is about 292 years either side of 1970, so MaxValue comes
    // out as a moment in 2262.
    if (sinceEpoch > limit) sinceEpoch = limit;
    if (sinceEpoch < -limit) sinceEpoch = -limit;
    return system_clock::time_point(duration_cast<system_clock::duration>(sinceEpoch));
}

int DateTime::Year() const { return CivilOf(ticks).Year; }
int DateTime::Month() const { return CivilOf(ticks).Month; }
int DateTime::Day() const { return CivilOf(ticks).Day; }

DateTime DateTime::AddTicks(int64_t delta) const {
    int64_t sum = 0;
    // An overflowing sum goes to the end delta points at; one that fits but leaves the date range
    // is clamped by FromTicks.
    if (__builtin_add_overflow(ticks, delta, &sum)) return delta > 0 ? MaxValue() : MinValue();
    return FromTicks(sum);
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    int64_t delta = 0;
    // The product is checked by itself because a wrapped one would reach AddTicks looking like an
    // ordinary delta.
    if (__builtin_mul_overflow(milliseconds, TimeSpan::TicksPerMillisecond, &delta))
        return milliseconds > 0 ? MaxValue() : MinValue();
    return AddTicks(delta);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    int64_t delta = 0;
    if (__builtin_mul_overflow(seconds, TimeSpan::TicksPerSecond, &delta)) return seconds > 0 ? MaxValue() : MinValue();
    return AddTicks(delta);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails every comparison, so it would pass both range tests below and reach the cast.
    if (std::isnan(seconds)) return *this;
    const double delta = std::round(seconds * TimeSpan::TicksPerSecond);
    // Anything beyond the whole date range saturates; converting it would be undefined.
    if (delta >= static_cast<double>(MaxTicks)) return AddTicks(MaxTicks);
    // Moving by the full range reaches the end from any starting date.
    if (delta <= -static_cast<double>(MaxTicks)) return AddTicks(-MaxTicks);
    return AddTicks(static_cast<int64_t>(delta));
}

DateTime DateTime::AddDays(int64_t days) const {
    int64_t delta = 0;
    if (__builtin_mul_overflow(days, TimeSpan::TicksPerDay, &delta)) return days > 0 ? MaxValue() : MinValue();
    return AddTicks(delta);
}

std::string DateTime::ToString() const {
    const Civil civil = CivilOf(ticks);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", civil.Year, civil.Month, civil.Day, Hour(), Minute(),
                  Second());
    return text;
}
