/*
 * Reads a JSON table of item pictures and finds a sprite by item id. Load reads the asset and
 * passes its text to FromJson, which drops bad entries one by one but gives an empty table when
 * the outer shape is wrong. Callers of Load and Shared get a table, never null.
 */
#include "shell/popups/ItemSprites.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

engine::Sprite ItemSprites::GetSpriteById(int id) const {
    for (const auto& item : Items)
        if (item.Id == id) return item.Sprite;
    return {};
}

ItemSprites ItemSprites::FromJson(std::string_view text) {
    ItemSprites table;
    nlohmann::json root = engine::ReadBoundedJsonValue(text);
    if (root.is_discarded() || !root.is_object() || !root.contains("Items") || !root["Items"].is_array()) {
        engine::Log::Error("[ItemSprites] FromJson: not an item-picture table");
        return table;
    }
    for (const auto& entry : root["Items"]) {
        // The order matters: entry is const, and reading a missing key from a const JSON object is
        // undefined, so contains comes first. An id written as 13.0 is not an integer and is
        // skipped.
        if (!entry.is_object() || !entry.contains("Id") || !entry["Id"].is_number_integer() ||
            !entry.contains("Sprite") || !entry["Sprite"].is_string()) {
            engine::Log::Error("[ItemSprites] FromJson: entry skipped: " + entry.dump());
            continue;
        }
        ItemSpriteData data;
        data.Id = entry["Id"].get<int>();
        data.SpriteName = entry["Sprite"].get<std::string>();
        data.Sprite = engine::Sprite::Named(data.SpriteName);
        table.Items.push_back(std::move(data));
    }
    return table;
}

std::shared_ptr<const ItemSprites> ItemSprites::Load(std::string_view asset) {
    std::optional<std::string> text = engine::Assets::ReadText(asset);
    if (!text) return std::make_shared<const ItemSprites>();
    return std::make_shared<const ItemSprites>(FromJson(*text));
}

std::shared_ptr<const ItemSprites> ItemSprites::Shared() {
    // Loaded at the first call and kept for the whole process, even when the asset was missing and
    // the table is empty.
    static std::shared_ptr<const ItemSprites> shared = Load();
    return shared;
}
