/*
 * Converts the preferences map to JSON text and back. Write wraps each value with its type name
 * through EntryToJson; Read parses within limits, checks the root and the version, and rebuilds
 * each value through EntryFromJson. The two directions must stay in step: a new type in the
 * variant needs an overload in one and a branch in the other.
 */
#include "engine/platform/PreferencesFormat.h"

#include "engine/core/BoundedJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::json;

// The file nests three levels; a deeper one is no preferences file, and
// writing its values into a reason would exhaust the stack.
constexpr size_t MaxDepth = 16;

// The library would dump a non-finite number as null, which FloatFromJson refuses, and that one
// entry would cost the whole file on the next Read.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) {
        double value = json.get<double>();
        // Checked while still a double, because casting a value outside float's range is
        // undefined: 1e39 is refused here. A whole number such as 5 is accepted as 5.0f.
        if (std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(value);
    }
    if (json == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (json == "Infinity") return std::numeric_limits<float>::infinity();
    if (json == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& json) {
    constexpr int64_t Min = std::numeric_limits<int>::min();
    constexpr int64_t Max = std::numeric_limits<int>::max();
    // Must come before the signed test, since is_number_integer is true for unsigned numbers as
    // well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        uint64_t value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(Max)) return std::nullopt;
        return static_cast<int>(value);
    }
    if (json.is_number_integer()) {
        int64_t value = json.get<int64_t>();
        if (value < Min || value > Max) return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

std::optional<Preferences::Value> EntryFromJson(const Json& entry) {
    // Size 2 plus both names means no other member is tolerated. It also guards the lookups below,
    // as operator[] on a const object must not be given a missing key.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        return std::nullopt;
    }
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    if (type == "int") {
        if (auto result = IntFromJson(value)) return *result;
    } else if (type == "float") {
        if (auto result = FloatFromJson(value)) return *result;
    } else if (type == "string") {
        if (value.is_string()) return value.get<std::string>();
    }
    // An unknown type name and a value that does not fit its type both end here.
    return std::nullopt;
}

struct EntryToJson {
    Json operator()(int value) const { return {{"type", "int"}, {"value", value}}; }
    Json operator()(float value) const { return {{"type", "float"}, {"value", FloatToJson(value)}}; }
    Json operator()(const std::string& value) const { return {{"type", "string"}, {"value", value}}; }
};
} // namespace

std::string PreferencesFormat::Write(const Preferences::Values& values) {
    // Starts as an object because a default Json is null: with no values set, Read would then
    // refuse the file.
    Json entries = Json::object();
    for (const auto& [key, value] : values) entries[key] = std::visit(EntryToJson{}, value);
    Json root = {{"version", Version}, {"entries", std::move(entries)}};
    return root.dump(2) + "\n";
}

std::optional<Preferences::Values> PreferencesFormat::Read(std::string_view text, std::string& reason) {
    JsonRead read = ReadBoundedJson(text, {.MaxBytes = MaxFileBytes, .MaxDepth = MaxDepth});
    if (!read) {
        reason = read.Why == JsonRead::Refusal::TooDeep ? "nested too deeply"
                 : read.Why == JsonRead::Refusal::TooLarge ? "too large"
                                                            : "not valid JSON";
        return std::nullopt;
    }
    Json& root = *read.Value;
    // The contains checks come first because operator[] on this non-const root would insert a null
    // for a missing name.
    if (!root.is_object() || !root.contains("version") || !root.contains("entries") || !root["entries"].is_object()) {
        reason = "not a preferences file";
        return std::nullopt;
    }
    if (root["version"] != Version) {
        reason = "unknown version " + root["version"].dump();
        return std::nullopt;
    }
    Preferences::Values values;
    for (const auto& [key, entry] : root["entries"].items()) {
        std::optional<Preferences::Value> value = EntryFromJson(entry);
        if (!value) {
            // Dumping the key quotes it and escapes control characters, so it stays on one line in
            // the log.
            reason = "bad entry " + Json(key).dump();
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

// Building a Json string checks nothing; dump does, throwing type_error on invalid UTF-8. Write
// relies on the same dump, so text accepted here does not make it throw.
bool PreferencesFormat::IsUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

} // namespace engine
