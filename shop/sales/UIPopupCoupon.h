#pragma once

#include "engine/core/Object.h"
#include "foundation/design/Coupon.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

// The coupon gift: the coupon's picture and a claim button. The claim
// callback runs at most once per data it was shown with.
class UIPopupCoupon : public UIGroup {
public:
    struct Data : UIGroupData {
        std::string CouponId;
        std::function<void(const Design::Coupon&)> OnClaim;
    };

    engine::Weak<engine::Image> imgCoupon;
    engine::Weak<engine::Button> btnClaim;

    const std::optional<Design::Coupon>& Coupon() const { return coupon; }

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    using UIGroup::UpdateUI;
    void UpdateUI();
    void OnClaim();

private:
    std::string couponId;
    std::optional<Design::Coupon> coupon;
    std::function<void(const Design::Coupon&)> onClaim;
};
