#pragma once

#include "foundation/ItemId.h"
#include "foundation/design/ShopItem.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

// The shop's texts in the player's language. The flows and the design data
// speak English; these look the English up in the language table (a notice
// by its own key, a shop item's title and descriptions by its id) and keep
// the English where the table has no entry.
class ShopTexts {
public:
    // `key`'s text, or `english` when there is none (or no language yet).
    static std::string Get(std::string_view key, const std::string& english);
    // `key`'s text (or `english`) with its "{0}" replaced by `value`.
    static std::string Format(std::string_view key, const std::string& english, const std::string& value);
    // One of the purchase flows' notices ("Purchase successful!", ...), translated.
    static std::string Notice(const std::string& english);
    // The item's title and descriptions from "txtShopItem_<id>" and
    // "txtShopItem_<id>_<n>" (n from 1); the marks of its rewards stay in them.
    static Design::ShopItem Localized(const Design::ShopItem& item);
    // A reward's display name: the booster's own text where it has one.
    static std::string ItemName(Design::ItemId id);
    // Sets the text and keeps it following the language.
    static void Bind(engine::Text& text, const std::string& key);
};
