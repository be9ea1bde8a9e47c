/*
 * Tests how numbers are read from JSON values and text. A plain read gives nullopt for anything
 * that is not a whole number in range, and never a rounded or cut value. RewardAmount differs: it
 * caps a too large amount at RecordBound and logs what it refuses.
 */
#include "foundation/utils/RemoteNumbers.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

struct WholeCase {
    const char* Text;
    std::optional<int64_t> Expected;
};

TEST(RemoteNumbersTest, OnlyWholeNumbersInRangeAreRead) {
    // The value counts, not its spelling: 7.0 and 1e3 parse as doubles and still read as 7 and
    // 1000. 18446744073709551615 is 2^64 - 1, which a bare cast to int64_t would turn into -1.
    const WholeCase cases[] = {
        {"7", 7},
        {"-3", -3},
        {"7.0", 7},
        {"1e3", 1000},
        {"2.5", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"18446744073709551615", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
    };
    for (const WholeCase& c : cases) EXPECT_EQ(RemoteNumbers::ToInt64(json::parse(c.Text)), c.Expected) << c.Text;
}

TEST(RemoteNumbersTest, ThirtyTwoBitReadsRefuseWhatDoesNotFitRatherThanCuttingIt) {
    // This is 2^32 + 1; keeping only the low 32 bits would give 1.
    EXPECT_EQ(RemoteNumbers::ToInt32(json::parse("4294967297")), std::nullopt);
    EXPECT_EQ(RemoteNumbers::ToInt32(json::parse("2147483647")), 2147483647);
    EXPECT_EQ(RemoteNumbers::ToInt32(json::parse("3e9")), std::nullopt);
    EXPECT_EQ(RemoteNumbers::ToInt32(json::parse("5"), 0, 4), std::nullopt);
    // NaN compares false with both bounds, so a test for "below or above" alone would let it
    // through.
    EXPECT_EQ(RemoteNumbers::WholeFromDouble(std::numeric_limits<double>::quiet_NaN(), 0, 10), std::nullopt);
    // The literal becomes 2^63 as a double, one more than int64_t can hold. The upper bound also
    // rounds to 2^63 when converted to double, so a simple "not above the bound" check would
    // accept it.
    EXPECT_EQ(RemoteNumbers::WholeFromDouble(9.223372036854775807e18, 0, std::numeric_limits<int64_t>::max()),
              std::nullopt);
}

TEST(RemoteNumbersTest, DecimalTextIsReadWhole) {
    EXPECT_EQ(RemoteNumbers::FromText("12"), 12);
    EXPECT_EQ(RemoteNumbers::FromText("-12"), -12);
    EXPECT_EQ(RemoteNumbers::FromText(" 12"), std::nullopt);
    EXPECT_EQ(RemoteNumbers::FromText("12x"), std::nullopt);
    EXPECT_EQ(RemoteNumbers::FromText(""), std::nullopt);
    EXPECT_EQ(RemoteNumbers::FromText("99999999999999999999"), std::nullopt);
    EXPECT_EQ(RemoteNumbers::FromText("7", 0, 5), std::nullopt);
}

struct RewardCase {
    const char* Text;
    std::optional<int32_t> Granted;
};

TEST(RemoteNumbersTest, RewardsArePositiveAndSaturateAtTheRecordsBound) {
    // Size alone does not refuse a reward: 4294967297 and 1e30 are whole and positive, so they
    // grant RecordBound, while -1e30 is refused for its sign.
    const RewardCase cases[] = {
        {"5", 5},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"4294967297", RemoteNumbers::RecordBound},
        {"18446744073709551615", RemoteNumbers::RecordBound},
        {"1e30", RemoteNumbers::RecordBound},
        {"-1e30", std::nullopt},
        {"2.5", std::nullopt},
        {"\"5\"", std::nullopt},
    };
    for (const RewardCase& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(RemoteNumbers::RewardAmount(json::parse(c.Text), "a test offer"), c.Granted) << c.Text;
        // A capped amount counts as granted and logs no such line.
        EXPECT_EQ(log.Count("[RemoteNumbers] RewardAmount: a test offer"), c.Granted ? 0u : 1u) << c.Text;
    }
}

} // namespace
