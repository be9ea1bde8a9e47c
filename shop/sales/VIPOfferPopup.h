#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The VIP subscription's popup. The offer is no longer sold: its home button
// never shows and the buy button does nothing, but a VIP player still sees
// the offer as theirs.
class VIPOfferPopup : public UIGroup {
public:
    static constexpr const char* PerWeekSuffix = "/Week";
    static constexpr const char* Purchased = "Purchased";

    engine::Weak<engine::Button> btnBuy;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtExplanation;
    engine::Weak<engine::GameObject> pnlTermsAndroid;
    engine::Weak<engine::GameObject> pnlTermsIos;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    void BuyVIPOffer() {}

protected:
    void Awake() override;

private:
    void FillStoreName();
};
