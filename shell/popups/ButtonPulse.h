#pragma once

#include "engine/schedule/Scheduler.h"
#include "engine/scene/Component.h"

// Draws the eye to a button: 1.5 s (real time) after its object becomes
// active it pulses its scale to `endValue` and back, four times.
class ButtonPulse : public engine::Component {
public:
    static constexpr double StartDelay = 1.5;
    static constexpr int Loops = 8;

    float endValue = 0.95f;
    float duration = 0.35f;

protected:
    void OnEnable() override;

private:
    void Pulse();
};
