#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// Pulses its object's scale between two values for as long as it is enabled.
class ZoomAnim : public engine::Component {
public:
    float _duration = 1;
    float _scaleFrom = 1;
    float _scaleTo = 1;
    // -1 loops for ever.
    int _loopCount = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween zoom;
};
