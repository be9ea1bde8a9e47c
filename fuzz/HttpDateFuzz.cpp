// The "date" header of the trusted time server's answer, as the trusted clock
// reads it: HttpDateParser::TryParse.
//  - Only the one exact form is taken, and what it takes writes back as the
//    very same text.
#include "foundation/time/DateTime.h"
#include "foundation/time/HttpDateParser.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <string>

namespace {
const char* const Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string ImfFixdate(const DateTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", Days[static_cast<int>(time.DayOfWeek())],
                  time.Day(), Months[time.Month() - 1], time.Year(), time.Hour(), time.Minute(), time.Second());
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string_view text = fuzz::Text(data, size);
    DateTime parsed;
    if (!HttpDateParser::TryParse(text, parsed)) return 0;
    fuzz::Check(text.size() == 29, "a date of another length was taken");
    fuzz::Check(ImfFixdate(parsed) == text, "a taken date does not write back as the same text");
    DateTime again;
    fuzz::Check(HttpDateParser::TryParse(ImfFixdate(parsed), again) && again.Ticks() == parsed.Ticks(),
                "a date does not read back to the same time");
    return 0;
}
