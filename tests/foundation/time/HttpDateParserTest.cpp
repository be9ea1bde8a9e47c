/*
 * Checks that HttpDateParser accepts only the fixed-length HTTP date form, with a weekday that
 * matches the date, and leaves the caller's value alone when it refuses.
 */
#include "foundation/time/HttpDateParser.h"

#include <gtest/gtest.h>

namespace {

TEST(FoundationTimeHttpDate, AcceptsExactImfFixdates) {
    struct Case {
        const char* Text;
        DateTime Expected;
    };
    const Case cases[] = {
        {"Mon, 01 Jan 2024 00:00:00 GMT", DateTime::FromParts(2024, 1, 1)},
        {"Sun, 06 Nov 1994 08:49:37 GMT", DateTime::FromParts(1994, 11, 6, 8, 49, 37)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", DateTime::FromParts(2024, 2, 29, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        // Stops at the first refusal, since comparing a result that was not filled in would say
        // nothing.
        ASSERT_TRUE(HttpDateParser::TryParse(c.Text, parsed)) << c.Text;
        EXPECT_EQ(parsed, c.Expected) << c.Text;
    }
}

TEST(FoundationTimeHttpDate, RefusesEverythingElseAndLeavesTheResult) {
    // Near misses of the valid form. 1 March 2023 was a Wednesday, so the 29 February entry would
    // get through a parser that rolled the day over and then compared weekdays.
    const char* cases[] = {
        "",
        "Monday, 01-Jan-24 00:00:00 GMT",   // RFC 850
        "Mon Jan  1 00:00:00 2024",         // asctime
        "mon, 01 Jan 2024 00:00:00 GMT",    // names are case-sensitive
        "Mon, 01 jan 2024 00:00:00 GMT",
        "Tue, 01 Jan 2024 00:00:00 GMT",    // day name of another date
        "Wed, 29 Feb 2023 00:00:00 GMT",    // no such day
        "Mon, 01 Jan 2024 24:00:00 GMT",
        "Mon, 01 Jan 2024 00:60:00 GMT",
        "Mon, 01 Jan 2024 00:00:60 GMT",
        "Mon, 01 Jan 2024 00:00:00 UTC",
        "Mon, 01 Jan 2024 00:00:00 +0000",
        "Mon, 1 Jan 2024 00:00:00 GMT",
        "Mon, 01 Jan 24 00:00:00 GMT",
        " Mon, 01 Jan 2024 00:00:00 GMT",
        "Mon, 01 Jan 2024 00:00:00 GMT ",
        "Mon,  01 Jan 2024 0:00:00 GMT",
        "Mon, 01 Jan 2024 00:00:0x GMT",
        "Mon, 01 Jan 0000 00:00:00 GMT",
    };
    for (const char* text : cases) {
        // A preset date that no entry contains, so even a partial write before the refusal would
        // show.
        DateTime parsed = DateTime::FromParts(2000, 1, 1);
        EXPECT_FALSE(HttpDateParser::TryParse(text, parsed)) << text;
        EXPECT_EQ(parsed, DateTime::FromParts(2000, 1, 1)) << text;
    }
}

} // namespace
