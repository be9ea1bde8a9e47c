/*
 * Fills a coupon badge for one reward: name, picture, then the value text chosen by the coupon's
 * type. Each widget is optional and is skipped when its weak reference is empty.
 */
#include "shop/ui/UICouponBonus.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ui/ShopTexts.h"

#include <cmath>
#include <string>

int UICouponBonus::Percentage(float couponValue) {
    const float percent = couponValue * 100.f;
    // NaN and infinity give 0, as they have no integer form.
    if (!std::isfinite(percent)) return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    const float rounded = std::nearbyint(percent);
    // As a float, 2147483647 becomes 2147483648, so this catches every value the cast below could
    // not hold.
    if (rounded >= 2147483647.f || rounded <= -2147483648.f) return rounded > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<int>(rounded);
}

void UICouponBonus::UpdateUI(const Design::Coupon* coupon, const Design::Item& item) {
    if (coupon == nullptr) return;
    if (engine::Text* name = txtName.Get()) {
        name->SetText(ShopTexts::ItemName(item.Id));
        name->SetUpperCase(true);
    }
    if (engine::Image* icon = imgIcon.Get()) {
        // Stays a default sprite when no entry matches, which replaces the picture of an earlier
        // reward.
        engine::Sprite sprite;
        for (const VisualData& visual : visualData)
            if (visual.ItemId == item.Id) {
                sprite = visual.Icon;
                break;
            }
        icon->SetSprite(sprite);
        icon->SetNativeSize();
    }
    engine::Text* value = txtValue.Get();
    if (value == nullptr) return;
    switch (coupon->Type) {
    case Design::CouponType::IncreaseReward: {
        const float bonus = coupon->CouponValue * static_cast<float>(item.Amount);
        // The cast drops the fraction: 0.25 of 10 is 2.5 and shows "+2". A bonus too large for an
        // int shows "+0".
        const int whole = std::isfinite(bonus) && std::fabs(bonus) < 2147483647.f ? static_cast<int>(bonus) : 0;
        value->SetText("+" + std::to_string(whole));
        break;
    }
    case Design::CouponType::DiscountPrice: value->SetText("-" + std::to_string(Percentage(coupon->CouponValue)) + "%"); break;
    default: break;
    }
}
