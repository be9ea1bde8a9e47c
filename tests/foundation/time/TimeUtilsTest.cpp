/*
 * Pins down the conversions between DateTime, tick text and Unix seconds, along with the calendar
 * arithmetic beneath them. Bad text gives the minimum date and results out of range stop at the
 * nearest limit, so callers get a valid DateTime in each case tested here. Log captures tell empty
 * text, which is silent, from malformed text, which is reported.
 */
#include "engine/core/Log.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A tick is 100 ns counted from 1 January of year 1: 738,885 days times 864,000,000,000 ticks
// gives the text below.
TEST(FoundationTimeUtils, TicksTextOfAKnownDate) {
    const DateTime newYear = DateTime::FromParts(2024, 1, 1);
    const std::string text = TimeUtils::ToTicksAsString(newYear);
    EXPECT_EQ(text, "638396640000000000");
    EXPECT_EQ(text.size(), 18u);
    EXPECT_EQ(TimeUtils::ToDateTime(text), newYear);
    EXPECT_EQ(TimeUtils::ToDateTime(int64_t{638396640000000000}), newYear);
}

TEST(FoundationTimeUtils, EmptyTextIsNoDateWithoutALog) {
    engine::LogCapture log;
    EXPECT_EQ(TimeUtils::ToDateTime(""), DateTime::MinValue());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FoundationTimeUtils, TextThatIsNoTickCountGivesTheMinimumDateAndALog) {
    // Only plain digits are taken: surrounding blanks, a sign, even a plus, or a fraction make the
    // whole text invalid.
    const char* cases[] = {
        "abc", "12x", " 638396640000000000", "638396640000000000 ", "+5", "-5", "1.5",
        "99999999999999999999",   // beyond 64 bits
        "3155378976000000000",    // one tick past the last date
    };
    for (const char* text : cases) {
        // A new capture for each text, so the count of one covers that conversion alone.
        engine::LogCapture log;
        EXPECT_EQ(TimeUtils::ToDateTime(text), DateTime::MinValue()) << text;
        EXPECT_EQ(log.Count("Invalid date time format"), 1u) << text;
    }
}

TEST(FoundationTimeUtils, UnixSecondsAreSixtyFourBit) {
    struct Case {
        DateTime Date;
        int64_t Seconds;
    };
    // Each pair is checked in both directions. The third is 2,147,483,648, the first second that a
    // signed 32-bit count cannot hold, and the last shows that dates before 1970 are negative.
    const Case cases[] = {
        {DateTime::FromParts(1970, 1, 1), 0},
        {DateTime::FromParts(2024, 1, 1), 1704067200},
        // Past the 32-bit limit of 2038-01-19 03:14:07.
        {DateTime::FromParts(2038, 1, 19, 3, 14, 8), int64_t{std::numeric_limits<int32_t>::max()} + 1},
        {DateTime::FromParts(2100, 1, 1), 4102444800},
        {DateTime::FromParts(1969, 12, 31, 23, 59, 59), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::ToUnixTimestamp(c.Date), c.Seconds) << c.Date.ToString();
        EXPECT_EQ(TimeUtils::ToDateTimeFromUnixTimestamp(c.Seconds), c.Date) << c.Seconds;
    }
    // Truncated toward zero: half a second before 1970 is second 0.
    EXPECT_EQ(TimeUtils::ToUnixTimestamp(DateTime::FromParts(1970, 1, 1).AddMilliseconds(-500)), 0);
}

TEST(FoundationTimeUtils, DateArithmeticSaturatesInsteadOfWrapping) {
    const DateTime start = DateTime::FromParts(2024, 1, 1);
    // Turning this many seconds into ticks would itself overflow 64 bits, so the limit has to
    // apply before the multiplication, not just to the sum.
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(start.AddDays(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
    EXPECT_EQ(start.AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(TimeUtils::ToDateTimeFromUnixTimestamp(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    // A 30,000-day grant is far beyond 32-bit seconds and still lies in the future.
    const DateTime granted = start.AddSeconds(int64_t{30000} * 86400);
    // 30,000 days are 2,592,000,000 s. Wrapped to 32 bits that is -1,702,967,296 s, which would
    // put the grant in January 1970.
    EXPECT_GT(granted, start);
    EXPECT_EQ(granted.Year(), 2106);
}

TEST(FoundationTimeUtils, CalendarFieldsAndDayNames) {
    const DateTime leapDay = DateTime::FromParts(2024, 2, 29, 13, 45, 30);
    EXPECT_EQ(leapDay.Year(), 2024);
    EXPECT_EQ(leapDay.Month(), 2);
    EXPECT_EQ(leapDay.Day(), 29);
    EXPECT_EQ(leapDay.Hour(), 13);
    EXPECT_EQ(leapDay.Minute(), 45);
    EXPECT_EQ(leapDay.Second(), 30);
    // Weekdays count from Sunday as 0, the order in which HttpDateText lists its day names.
    EXPECT_EQ(leapDay.DayOfWeek(), 4); // a Thursday
    EXPECT_EQ(leapDay.Date(), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(leapDay.AddDays(1), DateTime::FromParts(2024, 3, 1, 13, 45, 30));
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1); // a Monday
    EXPECT_EQ(leapDay.ToString(), "2024-02-29 13:45:30");

    DateTime unused;
    // Impossible parts are refused, not rolled over: 29 February 2023 does not become 1 March.
    EXPECT_FALSE(DateTime::TryFromParts(2023, 2, 29, 0, 0, 0, unused));
    EXPECT_FALSE(DateTime::TryFromParts(2024, 13, 1, 0, 0, 0, unused));
    EXPECT_FALSE(DateTime::TryFromParts(2024, 1, 1, 24, 0, 0, unused));
}

} // namespace
