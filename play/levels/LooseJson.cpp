/*
 * Reads integers and text from JSON whose values may be numbers, strings or absent. The IntOf and
 * TextOf overloads with a key look the member up and pass it to the overload for a single value,
 * which answers 0 or empty text for what it cannot convert. ParseInt32 is the strict way in and
 * throws instead.
 */
#include "play/levels/LooseJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace LevelDesign {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The pointer leads into the given object, so it is good only while that object lives unchanged.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

std::optional<int32_t> LooseJson::TryParseInt32(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts neither a leading plus nor leading blanks, so both are removed
    // first: " +12 " becomes 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12.5" stops at the dot and is refused, and 2147483648
    // fails as out of range.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Names the text and its column in the exception, so the faulty cell can be found.
int32_t LooseJson::ParseInt32(std::string_view text, std::string_view column) {
    if (auto value = TryParseInt32(text)) return *value;
    throw std::runtime_error("\"" + std::string(text) + "\" in " + std::string(column) + " is not a 32-bit integer");
}

int32_t LooseJson::IntOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are compared as such, because a very large one read as int64_t could
        // turn negative.
        if (value.is_number_unsigned()) {
            auto number = value.get<uint64_t>();
            return number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(number)
                                                                                         : 0;
        }
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return 0;
        return static_cast<int32_t>(number);
    }
    if (value.is_number_float()) {
        // Truncates toward zero before the range check, so 2.9 gives 2 and -2.9 gives -2. Values
        // out of range give 0, as casting them would be undefined.
        double number = std::trunc(value.get<double>());
        if (!std::isfinite(number) || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max())
            return 0;
        return static_cast<int32_t>(number);
    }
    if (value.is_string()) return TryParseInt32(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

int32_t LooseJson::IntOf(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = Member(object, key);
    return member ? IntOf(*member) : 0;
}

std::string LooseJson::TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // dump gives the JSON spelling, such as 12 or true; strings are returned above because dump
    // would put quotes around them.
    if (value.is_number() || value.is_boolean()) return value.dump();
    return "";
}

std::string LooseJson::TextOf(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = Member(object, key);
    return member ? TextOf(*member) : "";
}

// Tells a missing or null member from a real 0 or empty text, which IntOf and TextOf cannot do.
bool LooseJson::Has(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* member = Member(object, key);
    return member != nullptr && !member->is_null();
}

} // namespace LevelDesign
