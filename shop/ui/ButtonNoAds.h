#pragma once

#include "engine/scene/Component.h"

// The home screen's ad removal, bought in a short flow of its own: the wait
// overlay while the store answers, then the grant and its reports. It shows
// only while the player still sees ads, and tells of nothing but a grant
// that could not be saved.
class ButtonNoAds : public engine::Component {
public:
    void BuyNoAds();

protected:
    void Awake() override;
    void Start() override;
};
