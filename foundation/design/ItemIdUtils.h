#pragma once

#include "foundation/ItemId.h"
#include "foundation/SkillButtonID.h"

#include <string>
#include <string_view>

namespace Design {

// Classification, names and parsing of item ids.
class ItemIdUtils {
public:
    static bool IsConsumable(ItemId id);
    // The amount of these ids is a duration.
    static bool IsRequiredTime(ItemId id);
    static bool IsBooster(ItemId id);
    // Whether the design data has a refill rule for the id.
    static bool IsRestorable(ItemId id);

    // Non-boosters map to UNDO, as does BoosterUndo.
    static SkillButtonID ToSkillButtonID(ItemId id);
    static ItemId ToItemId(SkillButtonID id);

    // Display name, "Unknown" for Heart and anything undefined.
    static std::string GetItemName(ItemId id);
    // Analytics id, "unknown_item_id" for Heart and anything undefined.
    static std::string GetAnalyticsId(ItemId id);

    // Partner reward types: a plural or singular alias ("Hammers", "skip_ad"),
    // compared after ASCII lower-casing, or an ItemId member name spelled
    // exactly, or the number of a defined id. `id` is Coin when it fails.
    static bool TryGetItemId(std::string_view text, ItemId& id);
};

} // namespace Design
