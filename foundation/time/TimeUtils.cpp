/*
 * Converts dates to and from tick text and unix seconds, with the tick count as the common form in
 * between.
 */
#include "foundation/time/TimeUtils.h"

#include "engine/core/Log.h"

#include <charconv>

std::string TimeUtils::ToTicksAsString(DateTime date) { return std::to_string(date.Ticks()); }

DateTime TimeUtils::ToDateTime(std::string_view ticksAtString) {
    if (ticksAtString.empty()) return DateTime::MinValue();
    int64_t ticks = 0;
    const char* end = ticksAtString.data() + ticksAtString.size();
    auto [stop, error] = std::from_chars(ticksAtString.data(), end, ticks);
    // Parsing stops at the first non-digit, so "123abc" leaves stop short of the end and is
    // refused. A number too big for 64 bits sets error; a minus sign does parse, hence the test
    // below 0.
    if (error != std::errc() || stop != end || ticks < 0 || ticks > DateTime::MaxTicks) {
        engine::Log::Error("Invalid date time format");
        return DateTime::MinValue();
    }
    return DateTime::FromTicks(ticks);
}

DateTime TimeUtils::ToDateTime(int64_t ticks) { return DateTime::FromTicks(ticks); }

int64_t TimeUtils::ToUnixTimestamp(DateTime date) {
    // Half a second before the epoch gives 0, not -1.
    return (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime TimeUtils::ToDateTimeFromUnixTimestamp(int64_t unixTimestamp) {
    return DateTime::FromTicks(DateTime::UnixEpochTicks).AddSeconds(unixTimestamp);
}
