/*
 * Presents a coupon and hands it to a claim callback. Showing with data replaces the id, callback
 * and coupon together; showing without data keeps what is left of the last ones, so a callback
 * already used stays used.
 */
#include "shop/sales/UIPopupCoupon.h"

#include "engine/ui/Image.h"
#include "foundation/design/DesignData.h"
#include "shell/audio/UIFeedback.h"

void UIPopupCoupon::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto given = std::dynamic_pointer_cast<Data>(data)) {
        couponId = given->CouponId;
        onClaim = given->OnClaim;
        // Cleared so that an unknown id leaves no earlier coupon to claim.
        coupon.reset();
        const Design::DesignData* design = Design::DesignData::Instance();
        if (design != nullptr && design->CouponData)
            if (const Design::Coupon* found = design->CouponData->GetCouponById(couponId)) coupon = *found;
    }
    UpdateUI();
    UIGroup::Show(nullptr, std::move(onCompleted));
}

void UIPopupCoupon::UpdateUI() {
    // The old picture stays when no coupon was found.
    if (!coupon) return;
    if (engine::Image* image = imgCoupon.Get()) image->SetSprite(engine::Sprite::Named(coupon->Icon));
}

void UIPopupCoupon::OnClaim() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    Hide();
    if (!coupon || !onClaim) return;
    // Dropped before the call, so a second tap claims nothing.
    auto claim = std::move(onClaim);
    onClaim = nullptr;
    claim(*coupon);
}
