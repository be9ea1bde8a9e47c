#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LevelDesign {

// The loose reading of remote and design JSON: a missing member or one of the
// wrong kind reads as 0 or empty text. Only list pieces are read strictly.
class LooseJson {
public:
    // A JSON number (truncated, 0 when it does not fit 32 bits), or text that
    // reads as a 32-bit integer; anything else 0.
    static int32_t IntOf(const nlohmann::json& value);
    static int32_t IntOf(const nlohmann::json& object, std::string_view key);
    // Text as it is, numbers and flags in their JSON form; anything else "".
    static std::string TextOf(const nlohmann::json& value);
    static std::string TextOf(const nlohmann::json& object, std::string_view key);
    // Present and not null.
    static bool Has(const nlohmann::json& object, std::string_view key);

    // The whole text as a 32-bit integer (surrounding blanks and a sign allowed), or none.
    static std::optional<int32_t> TryParseInt32(std::string_view text);
    // As TryParseInt32, throwing a format error naming the column otherwise.
    static int32_t ParseInt32(std::string_view text, std::string_view column);
};

} // namespace LevelDesign
