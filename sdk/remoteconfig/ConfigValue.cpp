/*
 * Reads a configuration text as a flag, whole number or decimal, giving nothing unless the whole
 * text fits. Numbers lose surrounding blanks and one leading plus before parsing; flags are
 * compared with fixed word lists as they stand.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace sdk {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Only a is lowered, and only its ASCII letters, so b must already be lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// from_chars takes no leading '+'; the service does.
std::string_view WithoutPlus(std::string_view text) {
    // The second character is checked so that "+5" becomes "5" while "+-5" stays whole and fails
    // to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

// Nothing is trimmed here: "YES" is true, but " yes" gives nothing.
std::optional<bool> ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> truths{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falsehoods{"0", "false", "f", "no", "n", "off", ""};
    for (std::string_view word : truths)
        if (EqualsIgnoringCase(text, word)) return true;
    for (std::string_view word : falsehoods)
        if (EqualsIgnoringCase(text, word)) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    std::string_view number = WithoutPlus(Trimmed(text));
    if (number.empty()) return std::nullopt;
    int64_t value = 0;
    const char* last = number.data() + number.size();
    auto [end, error] = std::from_chars(number.data(), last, value);
    // Both checks are needed: "12abc" parses as 12 but stops before the end, and
    // 9223372036854775808 is out of range.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    std::string_view number = WithoutPlus(Trimmed(text));
    if (number.empty()) return std::nullopt;
    double value = 0;
    const char* last = number.data() + number.size();
    auto [end, error] = std::from_chars(number.data(), last, value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away; "1e3" gives 1000.
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace sdk
