/*
 * Parses a date by fixed character positions: length and separators first, then names and digits,
 * then the calendar checks. The result is written only after every check has passed, so a refused
 * text leaves the caller's value as it was.
 */
#include "foundation/time/HttpDateParser.h"

#include <array>

namespace {
// Sunday must stay at index 0, because the index is compared with DayOfWeek().
constexpr std::array<std::string_view, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads without a bounds check, so the caller must have checked the length first. Signs and spaces
// are refused like any other non-digit.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
} // namespace

bool HttpDateParser::TryParse(std::string_view text, DateTime& result) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT" is exactly 29 characters.
    if (text.size() != 29) return false;
    // In "Sun, 06 Nov 1994 08:49:37 GMT" the day starts at 5, the month at 8, the year at 12, the
    // hour at 17, the minute at 20 and the second at 23. The reads below rely on these offsets.
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' ||
        text[22] != ':' || text.substr(25) != " GMT")
        return false;
    const int weekday = IndexOf(DayNames, text.substr(0, 3));
    const int month = IndexOf(MonthNames, text.substr(8, 3));
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (weekday < 0 || month < 0) return false;
    if (!Digits(text, 5, 2, day) || !Digits(text, 12, 4, year) || !Digits(text, 17, 2, hour) ||
        !Digits(text, 20, 2, minute) || !Digits(text, 23, 2, second))
        return false;
    DateTime parsed;
    // The month index counts from 0, so "Nov" is 10 and is passed as 11.
    if (!DateTime::TryFromParts(year, month + 1, day, hour, minute, second, parsed)) return false;
    if (parsed.DayOfWeek() != weekday) return false;
    result = parsed;
    return true;
}
