/*
 * Completes shop entries with default discount products, allowed coupon kinds and their own mark
 * style. CouponTypeAllowed is computed from ItemsReward at the moment of the call, so
 * UpdateCouponTypeAllowed has to run again after the rewards change.
 */
#include "foundation/design/RemoteShopItem.h"

#include "foundation/design/CouponType.h"

namespace Design {

// Appends without looking for an earlier default entry; GetDiscountProductId returns the first
// match, so a second call doesn't change what it finds.
void RemoteShopItem::AddDefaultDiscountProductId(std::string androidProductId, std::string iosProductId) {
    DiscountProductId entry;
    entry.CouponId = DefaultDiscountCouponId;
    entry.AndroidProductId = std::move(androidProductId);
    entry.iOSProductId = std::move(iosProductId);
    DiscountProductIds.push_back(std::move(entry));
}

void RemoteShopItem::UpdateCouponTypeAllowed() {
    if (ItemsReward.empty()) {
        CouponTypeAllowed = static_cast<int32_t>(CouponType::None);
        return;
    }
    bool onlyNoAds = true;
    for (const Item& reward : ItemsReward)
        if (reward.Id != ItemId::NoAds) onlyNoAds = false;
    CouponTypeAllowed = onlyNoAds ? static_cast<int32_t>(CouponType::DiscountPrice)
                                  : static_cast<int32_t>(CouponType::DiscountPrice) |
                                        static_cast<int32_t>(CouponType::IncreaseReward);
}

std::string RemoteShopItem::ReplaceAllItemMarks(std::string text, float bonusPercent, std::string_view originColor,
                                                std::string_view bonusColor, float bonusSizePercent) const {
    return ReplaceMarks(std::move(text), "<<", ">>", bonusPercent, originColor, bonusColor, bonusSizePercent);
}

} // namespace Design
