#pragma once

#include "foundation/ItemId.h"
#include "foundation/design/DiscountProductId.h"
#include "foundation/design/Price.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Design {

// One entry of the shop. Descriptions carry item marks ("{BoosterUndo}") that
// are replaced by the reward amounts when shown.
class ShopItem {
public:
    ShopItem() = default;
    virtual ~ShopItem() = default;
    ShopItem(const ShopItem&) = default;
    ShopItem& operator=(const ShopItem&) = default;
    ShopItem(ShopItem&&) = default;
    ShopItem& operator=(ShopItem&&) = default;

    std::string Id;
    std::string Title;
    std::string Icon;
    std::vector<std::string> Descriptions;
    // The item popup's texts; when empty, Descriptions serve instead.
    std::vector<std::string> DescriptionsPopup;
    std::string iOSProductId;
    std::string AndroidProductId;
    std::vector<Design::DiscountProductId> DiscountProductIds;
    // Store product type: 0 consumable, 1 non-consumable.
    int32_t ProductType = 0;
    Design::Price Price;
    std::vector<Item> ItemsReward;
    // CouponType bits: a coupon may be used exactly when its type has no bit outside these.
    int32_t CouponTypeAllowed = 0;

    const std::string& GetProductId() const { return AndroidProductId; }
    // The discount product for the coupon; empty text when there is none.
    virtual std::string GetDiscountProductId(std::string_view couponId) const;
    std::vector<std::string> GetAllDiscountProductIds() const;
    virtual std::vector<std::string> GetAllDescriptions(float bonusPercent, std::string_view originColor,
                                                        std::string_view bonusColor, float bonusSizePercent) const;
    virtual std::vector<std::string> GetAllDescriptionsPopup(float bonusPercent, std::string_view originColor,
                                                             std::string_view bonusColor, float bonusSizePercent) const;
    // Every mark of a reward's id becomes its amount; with a bonus above 0, the
    // struck-through amount followed by the increased one in bold.
    virtual std::string ReplaceAllItemMarks(std::string text, float bonusPercent, std::string_view originColor,
                                            std::string_view bonusColor, float bonusSizePercent) const;

protected:
    std::string ReplaceMarks(std::string text, std::string_view open, std::string_view close, float bonusPercent,
                             std::string_view originColor, std::string_view bonusColor, float bonusSizePercent) const;
};

} // namespace Design
