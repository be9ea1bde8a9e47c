#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/tween/QVTweenBase.h"

namespace Corvend::UITween {

// Fades a panel's group alpha. Starts only on an active object.
class QVCanvasGroupAlpha final : public QVTweenBase {
public:
    float fromValue = 0;
    float toValue = 1;
    engine::Weak<engine::CanvasGroup> target;

    void SetTarget();
    void SetTarget(engine::CanvasGroup& value) { target = &value; }

protected:
    void ApplyProgress(float t) override;
    void SwapEnds() override;
    bool StartsOnlyWhenActive() const override { return true; }
};

} // namespace Corvend::UITween
