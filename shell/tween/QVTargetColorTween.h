/*
 * Holds the colour tween shared by images, texts and world sprites. The target is held weakly, so
 * a step after it has gone does nothing.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenValue.h"
#include "shell/tween/QVTargetColor.h"
#include "shell/tween/QVTweenBase.h"

#include <utility>

namespace Corvend::UITween {

// Mixes a target's colour channel by channel between two colours.
template <class TTarget>
class QVTargetColorTween : public QVTweenBase {
public:
    // Both ends are full colours; unlike the alpha tween, nothing is read from the target.
    engine::Color fromColor;
    engine::Color toColor;
    engine::Weak<TTarget> target;

    // Leaves target unchanged when the object has no such component.
    void SetTarget() {
        if (TTarget* found = GetGameObject().template GetComponent<TTarget>()) SetTarget(*found);
    }
    void SetTarget(TTarget& value) { target = &value; }

protected:
    void ApplyProgress(float t) override {
        if (TTarget* current = target.Get()) QVTargetColor::Set(*current, engine::TweenValue::Lerp(fromColor, toColor, t));
    }
    void SwapEnds() override { std::swap(fromColor, toColor); }
};

} // namespace Corvend::UITween
