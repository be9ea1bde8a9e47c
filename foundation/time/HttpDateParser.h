#pragma once

#include "foundation/time/DateTime.h"

#include <string_view>

// Reads the "date" header of an HTTP answer. Only the one form servers must
// send (IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT") is accepted, exactly:
// names in their case, two-digit fields, a day name that matches the date and
// "GMT". The header comes from outside, so anything else is refused rather
// than guessed at.
class HttpDateParser {
public:
    static bool TryParse(std::string_view text, DateTime& result);
};
