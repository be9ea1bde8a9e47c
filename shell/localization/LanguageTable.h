#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvend {

// The key -> text table of one language file: every "string" child of the
// root element gives its "name" attribute -> its "text" attribute.
class LanguageTable {
public:
    using Map = std::unordered_map<std::string, std::string>;

    // nullopt (logged, with `fileName`) when the XML does not parse or has no root element.
    static std::optional<Map> Parse(std::string_view xml, std::string_view fileName);
    // Reads the asset and parses it; nullopt when either fails.
    static std::optional<Map> Load(std::string_view assetName);
};

} // namespace Corvend
