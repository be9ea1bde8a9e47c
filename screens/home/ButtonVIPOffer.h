#pragma once

#include "engine/scene/Component.h"

// The VIP offer's home entry. The offer is no longer sold from the home
// screen, so the button only ever hides itself.
class ButtonVIPOffer : public engine::Component {
public:
    void CheckActive();
    // The click, unreachable while the button hides: the VIP popup on top.
    void ShowVIPOfferPopup();

protected:
    void Awake() override;
};
