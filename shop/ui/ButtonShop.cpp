/*
 * Opens the shop from a button and keeps the coupon badge on it up to date. UpdateUI runs on
 * enabling and on request, taking the owned coupons from the user data and their values from the
 * design data. A tap plays the press effect, reports JourneyLevel and then opens the shop through
 * the static ShowShop.
 */
#include "shop/ui/ButtonShop.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shop/ui/UICouponBonus.h"
#include "shop/ui/UIShop.h"

#include <memory>
#include <string>

void ButtonShop::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    engine::Weak<ButtonShop> self = this;
    if (engine::Button* b = button.Get())
        b->OnClick.Add([self] {
            if (ButtonShop* shop = self.Get()) shop->OnClick();
        });
}

void ButtonShop::UpdateUI() {
    const Design::Coupon* coupon = nullptr;
    Design::DesignData* design = Design::DesignData::Instance();
    if (design != nullptr && design->CouponData)
        for (const CouponData& owned : TilvaroUserData::Instance().Coupons) {
            if (owned.PlaceApply != Design::PlaceId::Shop) continue;
            // The first owned coupon for the shop decides. A null result here also ends the
            // search, and the badge is then hidden.
            coupon = design->CouponData->GetCouponById(owned.CouponId);
            break;
        }
    // Set before the early return, so a badge shown earlier goes away when the coupon does.
    if (engine::GameObject* panel = pnlCoupon.Get()) panel->SetActive(coupon != nullptr);
    if (coupon == nullptr) return;
    // A DiscountPrice coupon with a Percentage of 40 reads "-" and "40%"; the other types get "+".
    if (engine::Text* value = txtValue.Get()) value->SetText(std::to_string(UICouponBonus::Percentage(coupon->CouponValue)) + "%");
    if (engine::Text* type = txtType.Get()) type->SetText(coupon->Type == Design::CouponType::DiscountPrice ? "-" : "+");
}

void ButtonShop::OnClick() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnTapShopButton(TilvaroUserData::Instance().SecuredData.JourneyLevel);
    ShowShop();
}

void ButtonShop::ShowShop() {
    auto data = std::make_shared<UIShop::Data>();
    data->ShowIntersAdOnHide = true;
    UIShop::Open(data);
}
