#pragma once

#include "foundation/time/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// How dates are kept in the player record: the tick count as plain decimal
// text, the empty text meaning "no date". Partners and LiveOps get unix seconds.
class TimeUtils {
public:
    static std::string ToTicksAsString(DateTime date);

    // The date of a tick-count text. The empty text gives the minimum date
    // silently; any other text that is not a tick count inside the date range
    // logs "Invalid date time format" and gives the minimum date.
    static DateTime ToDateTime(std::string_view ticksAtString);
    static DateTime ToDateTime(int64_t ticks);

    // Whole seconds since 1970-01-01 00:00:00, truncated toward zero. Kept in
    // 64 bits so dates after January 2038 do not wrap.
    static int64_t ToUnixTimestamp(DateTime date);
    static DateTime ToDateTimeFromUnixTimestamp(int64_t unixTimestamp);
};
