#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// Numbers that come from outside the game (remote values, service answers,
// messages, offer backends) become ours only through these: whole numbers in
// a stated range, no float-to-int conversion out of range (undefined
// behaviour), and reward amounts that can never take anything away.
class RemoteNumbers {
public:
    // The record's counts are 32-bit; a reward above this is capped to it.
    static constexpr int32_t RecordBound = std::numeric_limits<int32_t>::max();

    // A whole number in [min, max]: a JSON integer, or a finite float with no
    // fraction. Anything else (text, bool, NaN, 2.5, out of range) is none.
    static std::optional<int64_t> ToInt64(const nlohmann::json& value,
                                          int64_t min = std::numeric_limits<int64_t>::min(),
                                          int64_t max = std::numeric_limits<int64_t>::max());
    static std::optional<int32_t> ToInt32(const nlohmann::json& value,
                                          int32_t min = std::numeric_limits<int32_t>::min(),
                                          int32_t max = std::numeric_limits<int32_t>::max());
    // A float read elsewhere, under the same rule.
    static std::optional<int64_t> WholeFromDouble(double value, int64_t min, int64_t max);
    // A decimal text ("12", "-3"), under the same rule; surrounding spaces and a leading '+' are refused.
    static std::optional<int64_t> FromText(std::string_view text, int64_t min = std::numeric_limits<int64_t>::min(),
                                           int64_t max = std::numeric_limits<int64_t>::max());

    // A finite number in [min, max] (a float for seconds or fractions); anything else is none.
    static std::optional<double> ToFinite(const nlohmann::json& value, double min, double max);

    // For readers that refuse a whole remote block on its first bad value:
    // the same reads, throwing std::runtime_error that names `what` and the value.
    static int32_t RequireInt32(const nlohmann::json& value, int32_t min, int32_t max, std::string_view what);
    static float RequireFloat(const nlohmann::json& value, float min, float max, std::string_view what);
    static int32_t RequireReward(const nlohmann::json& value, std::string_view what);

    // A reward amount from `source` (named in the log): zero and negative are
    // refused with one error line, amounts above RecordBound saturate there.
    static std::optional<int32_t> RewardAmount(int64_t amount, std::string_view source);
    // The same for a JSON value; a value that is not a whole number is refused too.
    static std::optional<int32_t> RewardAmount(const nlohmann::json& value, std::string_view source);
};
