#pragma once

#include "engine/scene/Component.h"

// A shop button with the 40 % discount coupon applied. It hides itself each
// time it is enabled, so the player never meets it.
class ButtonShopDiscount : public engine::Component {
public:
    static constexpr const char* CouponId = "discount_40_percent";

    void OnClick();
    static void ShowShop();

protected:
    void Awake() override;
    void OnEnable() override;
};
