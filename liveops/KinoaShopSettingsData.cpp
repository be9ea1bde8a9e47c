/*
 * Turns one JSON shop entry into plain data and then into the design data's shop item. FromJson
 * reads each member leniently, so a bad member does not reject the entry. CreateRemoteShopItem
 * then maps texts, product ids and counts, and looks for a built-in item with the same id to
 * complete the result.
 */
#include "liveops/KinoaShopSettingsData.h"

#include "foundation/design/DesignData.h"
#include "foundation/utils/RemoteNumbers.h"

namespace {
std::string Text(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A reward amount of the LiveOps shop: absent or zero reads as none (an entry
// lists every count, most of them 0); negative or not a whole number is
// refused (logged), and one beyond the record's counts stops at their bound.
int Number(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return 0;
    // Zero is answered before RewardAmount is asked, so the usual zero counts do not reach the
    // check that logs refusals.
    if (RemoteNumbers::ToInt64(*it, 0, 0)) return 0;
    // A refused amount becomes 0, which later adds no reward.
    return RemoteNumbers::RewardAmount(*it, std::string("[KinoaShopSettingsData] ") + key).value_or(0);
}
} // namespace

KinoaShopSettingsData KinoaShopSettingsData::FromJson(const nlohmann::json& json) {
    KinoaShopSettingsData data;
    data.ShopId = Text(json, "ShopId");
    data.ProductId = Text(json, "ProductId");
    data.DiscountProductId = Text(json, "DiscountProductId");
    data.ProductType = Text(json, "ProductType");
    data.Name = Text(json, "Name");
    data.Description = Text(json, "Description");
    data.IconUrl = Text(json, "IconUrl");
    data.SkipAdTickets = Number(json, "SkipAdTickets");
    data.HammerBooster = Number(json, "HammerBooster");
    data.RotateBooster = Number(json, "RotateBooster");
    data.RerollBooster = Number(json, "RerollBooster");
    data.UndoBooster = Number(json, "UndoBooster");
    data.NoAdsPermanently = Number(json, "NoAdsPermanently");
    data.NoAds24h = Number(json, "NoAds24h");
    return data;
}

Design::RemoteShopItem KinoaShopSettingsData::CreateRemoteShopItem() const {
    Design::RemoteShopItem item;
    item.Id = ShopId;
    item.Title = Name;
    item.Descriptions = {Description};
    item.iOSProductId = ProductId;
    item.AndroidProductId = ProductId;
    // Only the exact text "NonConsumable" gives 1; an empty or unknown type gives 0.
    item.ProductType = ProductType == "NonConsumable" ? 1 : 0;
    item.Price = {Design::PriceId::IAP, 1};
    item.ItemIconUrl = IconUrl;
    // Counts of zero leave no reward line: 3 tickets, 0 hammers and 1 NoAds24h give two rewards,
    // in the order of the calls below.
    auto add = [&item](Design::ItemId id, int amount) {
        if (amount > 0) item.ItemsReward.push_back({id, amount});
    };
    add(Design::ItemId::SkipAdTicket, SkipAdTickets);
    add(Design::ItemId::BoosterBreak, HammerBooster);
    add(Design::ItemId::BoosterRotate, RotateBooster);
    add(Design::ItemId::BoosterReroll, RerollBooster);
    add(Design::ItemId::BoosterUndo, UndoBooster);
    add(Design::ItemId::NoAds, NoAdsPermanently);
    add(Design::ItemId::NoAds24h, NoAds24h);
    item.AddDefaultDiscountProductId(DiscountProductId, DiscountProductId);
    item.UpdateCouponTypeAllowed();
    Design::DesignData* design = Design::DesignData::Instance();
    // Without design data, or without a built-in item of this id, the item is returned as built so
    // far, with no icon set here.
    if (design != nullptr && design->ShopItemData)
        if (const Design::ShopItem* builtIn = design->ShopItemData->GetItemById(ShopId)) {
            item.Icon = builtIn->Icon;
            // Only the coupon ids come from the built-in item; each is paired with this entry's
            // discount product for both stores.
            for (const auto& discount : builtIn->DiscountProductIds)
                item.DiscountProductIds.push_back({discount.CouponId, DiscountProductId, DiscountProductId});
        }
    return item;
}
