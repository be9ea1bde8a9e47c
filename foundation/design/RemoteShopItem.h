#pragma once

#include "foundation/design/ShopItem.h"

#include <string>
#include <string_view>

namespace Design {

// A shop entry that came from the LiveOps service. Its descriptions mark
// amounts between "<<" and ">>".
class RemoteShopItem : public ShopItem {
public:
    static constexpr const char* DefaultDiscountCouponId = "default";

    std::string ItemIconUrl;

    void AddDefaultDiscountProductId(std::string androidProductId, std::string iosProductId);
    // No rewards: no coupon; ad removal alone: discounts only; otherwise both kinds.
    void UpdateCouponTypeAllowed();

    std::string ReplaceAllItemMarks(std::string text, float bonusPercent, std::string_view originColor,
                                    std::string_view bonusColor, float bonusSizePercent) const override;
};

} // namespace Design
