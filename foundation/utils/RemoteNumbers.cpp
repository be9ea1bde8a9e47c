/*
 * Turns loosely typed JSON numbers, doubles and text into range-checked values. ToInt64 is the
 * base for whole numbers: ToInt32 and the JSON form of RewardAmount go through it, and it hands
 * floats to WholeFromDouble. The optional-returning reads leave the decision to the caller, while
 * the Require functions wrap them and throw through Refuse. Rewards differ in that too large an
 * amount is capped instead of rejected.
 */
#include "foundation/utils/RemoteNumbers.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

std::optional<int64_t> RemoteNumbers::WholeFromDouble(double value, int64_t min, int64_t max) {
    // Infinity equals its own truncation, so the fraction test alone would let it through.
    if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
    // 2^63 is exactly representable; anything at or above it does not fit an int64.
    constexpr double Limit = 9223372036854775808.0;
    // The limits are uneven because -2^63 fits an int64 and 2^63 does not. This must precede the
    // cast, which is undefined for values out of range.
    if (value >= Limit || value < -Limit) return std::nullopt;
    const int64_t whole = static_cast<int64_t>(value);
    if (whole < min || whole > max) return std::nullopt;
    return whole;
}

std::optional<int64_t> RemoteNumbers::ToInt64(const nlohmann::json& value, int64_t min, int64_t max) {
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and
    // reading one above 2^63 - 1 as int64 would wrap it to a negative.
    if (value.is_number_unsigned()) {
        const uint64_t whole = value.get<uint64_t>();
        // A negative max would turn into a huge unsigned bound when cast, so it is ruled out
        // before the comparison.
        if (max < 0 || whole > static_cast<uint64_t>(max)) return std::nullopt;
        const int64_t signedWhole = static_cast<int64_t>(whole);
        return signedWhole < min ? std::nullopt : std::optional<int64_t>(signedWhole);
    }
    if (value.is_number_integer()) {
        const int64_t whole = value.get<int64_t>();
        if (whole < min || whole > max) return std::nullopt;
        return whole;
    }
    if (value.is_number_float()) return WholeFromDouble(value.get<double>(), min, max);
    return std::nullopt;
}

std::optional<int32_t> RemoteNumbers::ToInt32(const nlohmann::json& value, int32_t min, int32_t max) {
    std::optional<int64_t> whole = ToInt64(value, min, max);
    // The bounds passed to ToInt64 are themselves 32-bit, so the narrowing cannot change the
    // value.
    return whole ? std::optional<int32_t>(static_cast<int32_t>(*whole)) : std::nullopt;
}

std::optional<int64_t> RemoteNumbers::FromText(std::string_view text, int64_t min, int64_t max) {
    int64_t whole = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, whole);
    // Requiring stop to reach the end refuses trailing characters: "12x" parses as 12 but stops at
    // the x.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if (whole < min || whole > max) return std::nullopt;
    return whole;
}

std::optional<int32_t> RemoteNumbers::RewardAmount(int64_t amount, std::string_view source) {
    if (amount <= 0) {
        engine::Log::Error("[RemoteNumbers] RewardAmount: " + std::string(source) + " gave " + std::to_string(amount) +
                           "; only positive amounts are granted");
        return std::nullopt;
    }
    return amount > RecordBound ? RecordBound : static_cast<int32_t>(amount);
}

std::optional<int32_t> RemoteNumbers::RewardAmount(const nlohmann::json& value, std::string_view source) {
    // The default bounds admit the full int64 range, so an unsigned value without a result here
    // can only be above 2^63 - 1.
    std::optional<int64_t> whole = ToInt64(value);
    // A whole number too large for 64 bits still saturates rather than being refused.
    if (!whole && value.is_number_unsigned()) whole = std::numeric_limits<int64_t>::max();
    // A whole float beyond int64 keeps only its sign: 1e30 becomes the int64 maximum and ends up
    // capped at RecordBound, while -1e30 becomes the minimum and is refused as not positive.
    if (!whole && value.is_number_float() && std::isfinite(value.get<double>()) &&
        std::trunc(value.get<double>()) == value.get<double>())
        whole = value.get<double>() > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    if (!whole) {
        std::string shown = value.dump();
        if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
        engine::Log::Error("[RemoteNumbers] RewardAmount: " + std::string(source) + " gave " + shown +
                           ", which is not a whole number");
        return std::nullopt;
    }
    return RewardAmount(*whole, source);
}

std::optional<double> RemoteNumbers::ToFinite(const nlohmann::json& value, double min, double max) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Finiteness is checked explicitly because NaN compares false with both bounds and would
    // otherwise pass.
    if (!std::isfinite(number) || number < min || number > max) return std::nullopt;
    return number;
}

namespace {
// Being noreturn lets the Require functions end on this call without a return value.
[[noreturn]] void Refuse(const nlohmann::json& value, std::string_view what, const std::string& wanted) {
    std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
    throw std::runtime_error(std::string(what) + " is " + shown + ", not " + wanted);
}
} // namespace

int32_t RemoteNumbers::RequireInt32(const nlohmann::json& value, int32_t min, int32_t max, std::string_view what) {
    if (std::optional<int32_t> whole = ToInt32(value, min, max)) return *whole;
    Refuse(value, what, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

float RemoteNumbers::RequireFloat(const nlohmann::json& value, float min, float max, std::string_view what) {
    // Rounding to float cannot leave the range, since both bounds are floats themselves.
    if (std::optional<double> number = ToFinite(value, min, max)) return static_cast<float>(*number);
    Refuse(value, what, "a number from " + std::to_string(min) + " to " + std::to_string(max));
}

int32_t RemoteNumbers::RequireReward(const nlohmann::json& value, std::string_view what) {
    // RewardAmount has already logged its own error when it gives none, so a refused reward
    // produces both a log line and an exception.
    if (std::optional<int32_t> amount = RewardAmount(value, what)) return *amount;
    Refuse(value, what, "a positive whole number");
}
