/*
 * Converts JSON nodes to plain values, tolerating numbers and flags written as text. A caller
 * parses, looks a field up with Member and hands the resulting pointer to one of the conversions,
 * where a null pointer passes through as an absent value. Failed conversions go through Fail,
 * which puts the member's path in front of the message of a std::runtime_error.
 */
#include "foundation/design/RemoteConfigs/LooseJson.h"

#include "engine/core/BoundedJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace RemoteConfigs {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw std::runtime_error(path + ": " + what); }

std::string_view Trimmed(std::string_view text) {
    // The result is a view into the caller's string, so that string must outlive it.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A number written as text ("12", "2.5") reads as that number.
double NumberOf(const json& value, const std::string& path) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        std::string_view text = Trimmed(value.get_ref<const std::string&>());
        // std::from_chars takes no leading plus, so "+5" needs it removed. A lone "+" is left in
        // place and fails below.
        if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
        double number = 0;
        const char* last = text.data() + text.size();
        auto [end, error] = std::from_chars(text.data(), last, number);
        // The end check refuses trailing text such as "12px", and the finite check refuses "inf"
        // and "nan", which std::from_chars itself accepts.
        if (!text.empty() && error == std::errc() && end == last && std::isfinite(number)) return number;
        Fail(path, "\"" + std::string(text.substr(0, 40)) + "\" is not a number");
    }
    Fail(path, std::string("expected a number, got ") + value.type_name());
}

} // namespace

json LooseJson::Parse(std::string_view text) {
    return engine::ReadBoundedJsonOrThrow(text, {.MaxDepth = MaxDepth});
}

// The pointer refers into `node`, so it is usable only while `node` lives unchanged.
const json* LooseJson::Member(const json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return nullptr;
    return &*it;
}

int32_t LooseJson::ToInt(const json* value, const std::string& path) {
    if (value == nullptr || value->is_null()) return 0;
    // Unsigned values are compared as unsigned: 18446744073709551615 taken as int64_t would turn
    // into -1 and pass the range check.
    if (value->is_number_integer()) {
        // Exact for every integer, also those a double cannot hold.
        if (value->is_number_unsigned() ? value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                        : value->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                              value->get<int64_t>() > std::numeric_limits<int32_t>::max())
            Fail(path, "number out of range");
        return static_cast<int32_t>(value->get<int64_t>());
    }
    // The fraction is cut toward zero before the range check, so "2.9" gives 2, "-2.9" gives -2
    // and 2147483647.5 still fits.
    const double number = std::trunc(NumberOf(*value, path));
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        Fail(path, "number out of range");
    return static_cast<int32_t>(number);
}

bool LooseJson::ToBool(const json* value, const std::string& path) {
    if (value == nullptr || value->is_null()) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    if (value->is_string()) {
        std::string text(Trimmed(value->get_ref<const std::string&>()));
        for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        // Case and outer blanks don't matter, so " TRUE " is true. Among digits only "1" and "0"
        // count here: the text "2" throws, while the number 2 is true.
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
        Fail(path, "\"" + text.substr(0, 40) + "\" is not a flag");
    }
    Fail(path, std::string("expected a flag, got ") + value->type_name());
}

float LooseJson::ToFloat(const json* value, const std::string& path) {
    if (value == nullptr || value->is_null()) return 0;
    const double number = NumberOf(*value, path);
    // Checked while still a double, because converting a value beyond float's range is undefined.
    if (std::fabs(number) > std::numeric_limits<float>::max()) Fail(path, "number out of range");
    return static_cast<float>(number);
}

std::string LooseJson::ToText(const json* value) {
    if (value == nullptr || value->is_null()) return {};
    if (value->is_string()) return value->get<std::string>();
    // Dumps on a single line; the replace handler substitutes invalid UTF-8, where the default
    // handler would throw.
    return value->dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace RemoteConfigs
