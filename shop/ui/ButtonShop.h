#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The home screen's way into the shop, with the badge of the player's shop
// coupon ("-40%", "+50%"). The shop it opens shows an interstitial on closing.
class ButtonShop : public engine::Component {
public:
    engine::Weak<engine::Button> button;
    engine::Weak<engine::GameObject> pnlCoupon;
    engine::Weak<engine::Text> txtValue;
    engine::Weak<engine::Text> txtType;

    void UpdateUI();
    void OnClick();
    static void ShowShop();

protected:
    void Awake() override;
    void OnEnable() override { UpdateUI(); }
};
