#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Moves its rect clear of a notch: when the screen's safe area leaves a gap
// at the top, the rect takes the offsets set here.
class CanvasSafeAreaHandler : public engine::Component {
public:
    // Lower-left and upper-right corners relative to the anchors.
    engine::Vector2 offsetMin;
    engine::Vector2 offsetMax;

protected:
    void Awake() override;
};
