/*
 * Answers questions about item ids from fixed lists and tables: which group an id belongs to, its
 * skill button, its names, and which id a text means. Group checks search short lists, names are
 * looked up by the id's numeric value, and parsing tries aliases before enumeration names. Only
 * IsRestorable depends on changing state, since it asks the current DesignData.
 */
#include "foundation/design/ItemIdUtils.h"

#include "foundation/design/DesignData.h"
#include "foundation/utils/AsciiText.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Design {

namespace {

// Built once, in the order of the item table.
const std::vector<ItemId>& Consumables() {
    // Heart counts as consumable although the name tables have no entry for it.
    static const std::vector<ItemId> list{ItemId::SkipAdTicket,  ItemId::BoosterUndo,   ItemId::BoosterReroll,
                                          ItemId::BoosterRotate, ItemId::BoosterBreak,  ItemId::BoosterShake,
                                          ItemId::Coin,          ItemId::Heart};
    return list;
}

// These ids are absent from Consumables, so IsConsumable is false for them.
const std::vector<ItemId>& RequiredTime() {
    static const std::vector<ItemId> list{ItemId::NoAds24h, ItemId::NoAdsForLimitedTime};
    return list;
}

// The same five ids appear in Consumables and in both button conversions below. A new booster has
// to be added to each, or it would convert to undo.
const std::vector<ItemId>& Boosters() {
    static const std::vector<ItemId> list{ItemId::BoosterUndo, ItemId::BoosterReroll, ItemId::BoosterRotate,
                                          ItemId::BoosterBreak, ItemId::BoosterShake};
    return list;
}

bool Contains(const std::vector<ItemId>& list, ItemId id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Names of ids 0..13; Heart has none.
constexpr std::array<std::string_view, 14> DisplayNames{
    "No Ads", "Skip-Ad Ticket", "Score x2", "Score x3", "Undo", "Reroll", "Rotate",
    "Hammer", "Score Multiplier", "Discount", "No Ads 24h", "No Ads For Limited Time", "Shake", "Coin"};

// The position is the id's numeric value, as in DisplayNames, so both tables must keep the same
// order. Wording may differ: position 7 is "Hammer" on display and "booster_break" here.
constexpr std::array<std::string_view, 14> AnalyticsIds{
    "no_ads",         "skip_ad_ticket",   "score_x2",       "score_x3",   "booster_undo",
    "booster_reroll", "booster_rotate",   "booster_break",  "score_multiplier", "discount_price",
    "no_ads_24h",     "no_ads_for_limited_time", "booster_shake", "coin"};

// Aliases must be written in lower case, because the input is lower-cased before the comparison.
// The size has to match the rows: a spare element would hold an empty alias, which would match
// empty text.
constexpr std::array<std::pair<std::string_view, ItemId>, 18> Aliases{{
    {"undo", ItemId::BoosterUndo},
    {"undos", ItemId::BoosterUndo},
    {"reroll", ItemId::BoosterReroll},
    {"rerolls", ItemId::BoosterReroll},
    {"rotate", ItemId::BoosterRotate},
    {"rotates", ItemId::BoosterRotate},
    {"break", ItemId::BoosterBreak},
    {"breaks", ItemId::BoosterBreak},
    {"hammer", ItemId::BoosterBreak},
    {"hammers", ItemId::BoosterBreak},
    {"shake", ItemId::BoosterShake},
    {"shakes", ItemId::BoosterShake},
    {"skip_ad", ItemId::SkipAdTicket},
    {"skip_ads", ItemId::SkipAdTicket},
    {"skip_ad_ticket", ItemId::SkipAdTicket},
    {"skip_ad_tickets", ItemId::SkipAdTicket},
    {"coin", ItemId::Coin},
    {"coins", ItemId::Coin},
}};

// The index is signed so that a negative id is caught before the cast to size_t. Id 13 gives the
// last entry, while 14 gives the unknown text.
std::string NameFrom(const std::array<std::string_view, 14>& table, ItemId id, std::string_view unknown) {
    auto index = static_cast<int32_t>(id);
    if (index < 0 || index >= static_cast<int32_t>(table.size())) return std::string(unknown);
    return std::string(table[static_cast<size_t>(index)]);
}

} // namespace

bool ItemIdUtils::IsConsumable(ItemId id) { return Contains(Consumables(), id); }

bool ItemIdUtils::IsRequiredTime(ItemId id) { return Contains(RequiredTime(), id); }

bool ItemIdUtils::IsBooster(ItemId id) { return Contains(Boosters(), id); }

// Without design data or its restorable asset nothing is restorable, so the answer can change once
// the assets are loaded.
bool ItemIdUtils::IsRestorable(ItemId id) {
    DesignData* design = DesignData::Instance();
    if (design == nullptr || !design->RestorableItems) return false;
    return design->RestorableItems->Get(id) != nullptr;
}

// The result alone cannot tell a booster from another item: Coin gives UNDO, and converting back
// gives BoosterUndo. Check IsBooster first where that matters.
SkillButtonID ItemIdUtils::ToSkillButtonID(ItemId id) {
    switch (id) {
    case ItemId::BoosterReroll: return SkillButtonID::REROLL;
    case ItemId::BoosterRotate: return SkillButtonID::ROTATE;
    case ItemId::BoosterBreak: return SkillButtonID::BREAK;
    case ItemId::BoosterShake: return SkillButtonID::SHAKE;
    default: return SkillButtonID::UNDO;
    }
}

// Inverse of ToSkillButtonID for the five boosters; any other button value becomes BoosterUndo.
ItemId ItemIdUtils::ToItemId(SkillButtonID id) {
    switch (id) {
    case SkillButtonID::REROLL: return ItemId::BoosterReroll;
    case SkillButtonID::ROTATE: return ItemId::BoosterRotate;
    case SkillButtonID::BREAK: return ItemId::BoosterBreak;
    case SkillButtonID::SHAKE: return ItemId::BoosterShake;
    default: return ItemId::BoosterUndo;
    }
}

std::string ItemIdUtils::GetItemName(ItemId id) { return NameFrom(DisplayNames, id, "Unknown"); }

std::string ItemIdUtils::GetAnalyticsId(ItemId id) { return NameFrom(AnalyticsIds, id, "unknown_item_id"); }

// "Hammers" is lowered to "hammers" and matches an alias, giving BoosterBreak. "BoosterShake"
// matches none and goes on to the enumeration parser.
bool ItemIdUtils::TryGetItemId(std::string_view text, ItemId& id) {
    id = ItemId::Coin;
    const std::string lower = AsciiText::ToLower(text);
    for (const auto& [alias, aliasId] : Aliases) {
        if (alias == lower) {
            id = aliasId;
            return true;
        }
    }
    // Takes the original text, not the lowered copy, because member names are matched with their
    // capitals.
    return EnumText::TryParse(text, id);
}

} // namespace Design
