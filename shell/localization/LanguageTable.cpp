/*
 * Reads a language file into a map from key to text. Load fetches the asset's text and hands it to
 * Parse. Parse gives up on a broken document but only skips an incomplete entry, so one bad string
 * does not cost the whole language.
 */
#include "shell/localization/LanguageTable.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <pugixml.hpp>

#include <string>

namespace Corvend {

std::optional<LanguageTable::Map> LanguageTable::Parse(std::string_view xml, std::string_view fileName) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        engine::Log::Error("[LocalizationManager] LoadTable: " + std::string(fileName) + " does not parse (" +
                           result.description() + " at offset " + std::to_string(result.offset) + ")");
        return std::nullopt;
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        engine::Log::Error("[LocalizationManager] LoadTable: " + std::string(fileName) + " has no root element");
        return std::nullopt;
    }
    Map table;
    for (pugi::xml_node entry : root.children("string")) {
        pugi::xml_attribute name = entry.attribute("name");
        pugi::xml_attribute text = entry.attribute("text");
        // This tests that the attributes exist, not that they hold anything: an entry with text=""
        // is kept as an empty string.
        if (!name || !text) {
            engine::Log::Warning("[LocalizationManager] LoadTable: " + std::string(fileName) +
                                 " has a string without name or text; skipped");
            continue;
        }
        // The last one wins, as a rebuilt map would keep it.
        table[name.value()] = text.value();
    }
    // A root without string children gives an empty table, not nullopt.
    return table;
}

std::optional<LanguageTable::Map> LanguageTable::Load(std::string_view assetName) {
    std::optional<std::string> text = engine::Assets::ReadText(assetName);
    if (!text) return std::nullopt;
    // Parse only views this text, so it must stay alive until the call returns.
    return Parse(*text, assetName);
}

} // namespace Corvend
