#pragma once

#include "liveops/ui/DUIBtn.h"

class UIIapPriceTexts;

namespace engine {
class GameObject;
}

// The call-to-action of an offer: a purchase shows the store's price of its
// product, an ad claim the ad mark beside its label, anything else the label.
class DUICtaBtn : public DUIBtn {
public:
    engine::Weak<UIIapPriceTexts> _iapPriceTexts;
    engine::Weak<engine::GameObject> _pnlAds;

    void SetData(const InGameEvents::KinoaDUIButtonData* data) override;
};
