#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace RemoteConfigs {

// How remote tuning texts are read. A member missing from an object, every
// member looked up in an array, and a JSON null read as 0, false or empty
// text. Only a bare value (number, text, flag, null) as the whole text yields
// no members at all, which is when a record's written defaults apply. A
// member of a kind that cannot be read as the field's kind, or a number that
// does not fit it, throws, so the caller keeps its previous values.
class LooseJson {
public:
    // No remote text may exhaust the stack of later copies.
    static constexpr size_t MaxDepth = 64;

    // Throws for malformed or too deeply nested text.
    static nlohmann::json Parse(std::string_view text);

    static bool IsBareValue(const nlohmann::json& root) { return !root.is_object() && !root.is_array(); }

    // The member of an object; null for anything else, a missing member or JSON null.
    static const nlohmann::json* Member(const nlohmann::json& node, std::string_view key);

    // `value` may be null (absent). `path` names the member in the error.
    static int32_t ToInt(const nlohmann::json* value, const std::string& path);
    static bool ToBool(const nlohmann::json* value, const std::string& path);
    static float ToFloat(const nlohmann::json* value, const std::string& path);
    // Text as it stands; any other value as its JSON text; absent as empty.
    static std::string ToText(const nlohmann::json* value);
};

} // namespace RemoteConfigs
