#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "foundation/ItemId.h"
#include "foundation/design/Coupon.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

// A coupon's badge on an offer: the bonus a reward gets ("+5 UNDO") or the
// discount ("-40% DISCOUNT"), with the reward's picture.
class UICouponBonus : public engine::Component {
public:
    struct VisualData {
        Design::ItemId ItemId = Design::ItemId::NoAds;
        engine::Sprite Icon;
    };

    engine::Weak<engine::Text> txtValue;
    engine::Weak<engine::Text> txtName;
    engine::Weak<engine::Image> imgIcon;
    std::vector<VisualData> visualData;

    // Nothing without a coupon.
    void UpdateUI(const Design::Coupon* coupon, const Design::Item& item);

    // A coupon value as a whole percentage: value x 100 in single precision,
    // to the nearest integer with halves to the even one (0.125 gives 12).
    static int Percentage(float couponValue);
};
