#pragma once

#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The item-picture table: one picture per item id, read from a settings asset
// of the form {"Items": [{"Id": 13, "Sprite": "coin"}, ...]} with sprite names
// of assets/sprites.
class ItemSprites {
public:
    static constexpr std::string_view DefaultAsset = "settings/ItemSprites.json";

    struct ItemSpriteData {
        int Id = 0;
        std::string SpriteName;
        engine::Sprite Sprite;
    };

    std::vector<ItemSpriteData> Items;

    // The picture of the first entry with this id; an empty sprite when there is none.
    engine::Sprite GetSpriteById(int id) const;

    // Parses the table; a malformed text gives an empty table and an error log.
    static ItemSprites FromJson(std::string_view text);
    // The shipped table, read once and shared.
    static std::shared_ptr<const ItemSprites> Shared();
    static std::shared_ptr<const ItemSprites> Load(std::string_view asset = DefaultAsset);
};
