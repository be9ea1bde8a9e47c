#pragma once

#include "foundation/design/RemoteShopItem.h"
#include "liveops/KinoaFeatureSettingsData.h"

#include <string>

// One LiveOps shop entry of the "shop_items" setting.
class KinoaShopSettingsData final : public KinoaFeatureSettingsData {
public:
    static constexpr const char* Discriminator = "shop_items";

    std::string ShopId;
    std::string ProductId;
    std::string DiscountProductId;
    std::string ProductType;
    std::string Name;
    std::string Description;
    std::string IconUrl;
    int SkipAdTickets = 0;
    int HammerBooster = 0;
    int RotateBooster = 0;
    int RerollBooster = 0;
    int UndoBooster = 0;
    int NoAdsPermanently = 0;
    int NoAds24h = 0;

    std::string TypeName() const override { return Discriminator; }
    // Members that are missing or of another type keep their defaults.
    static KinoaShopSettingsData FromJson(const nlohmann::json& json);
    // The shop entry; a built-in item with the same id lends its icon and coupons.
    Design::RemoteShopItem CreateRemoteShopItem() const;
};
