#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "shell/tween/QVTargetColor.h"
#include "shell/tween/QVTweenBase.h"

#include <utility>

namespace Corvend::UITween {

// Fades a target's colour: its colour at set-up with the alpha tweened.
template <class TTarget>
class QVTargetAlphaTween : public QVTweenBase {
public:
    float fromValue = 0;
    float toValue = 0;
    engine::Weak<TTarget> target;
    engine::Color colorAtSetup;

    // Takes the target from the tween's own object.
    void SetTarget() {
        if (TTarget* found = GetGameObject().template GetComponent<TTarget>()) SetTarget(*found);
    }
    void SetTarget(TTarget& value) {
        target = &value;
        colorAtSetup = QVTargetColor::Get(value);
    }

protected:
    void ApplyProgress(float t) override {
        TTarget* current = target.Get();
        if (current == nullptr) return;
        engine::Color color = colorAtSetup;
        color.a = fromValue + (toValue - fromValue) * t;
        QVTargetColor::Set(*current, color);
    }
    void SwapEnds() override { std::swap(fromValue, toValue); }
};

} // namespace Corvend::UITween
