#pragma once

#include "foundation/time/DateTime.h"

#include <cstdio>
#include <string>

// A "date" header as a time server sends it, for tests that hand trusted time to the clock.
inline std::string HttpDateText(DateTime date) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[date.DayOfWeek()], date.Day(),
                  months[date.Month() - 1], date.Year(), date.Hour(), date.Minute(), date.Second());
    return text;
}
