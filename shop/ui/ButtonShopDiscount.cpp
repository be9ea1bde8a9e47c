/*
 * Opens the shop with a fixed coupon id in its data and the interstitial on closing turned off.
 * The button it listens to is the one on its own object.
 */
#include "shop/ui/ButtonShopDiscount.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shop/ui/UIShop.h"

#include <memory>

void ButtonShopDiscount::Awake() {
    engine::Weak<ButtonShopDiscount> self = this;
    if (engine::Button* button = GetGameObject().GetComponent<engine::Button>())
        button->OnClick.Add([self] {
            if (ButtonShopDiscount* discount = self.Get()) discount->OnClick();
        });
}

void ButtonShopDiscount::OnEnable() { GetGameObject().SetActive(false); }

void ButtonShopDiscount::OnClick() { ShowShop(); }

// Static, so the shop can be opened this way without a button.
void ButtonShopDiscount::ShowShop() {
    auto data = std::make_shared<UIShop::Data>();
    data->ShowIntersAdOnHide = false;
    data->CouponId = CouponId;
    UIShop::Open(data);
}
