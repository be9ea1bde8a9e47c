#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "shell/tween/QVTweenBase.h"

namespace Corvend::UITween {

// Tweens a picture's fill amount. Starts only on an active object.
class QVImageFillAmount final : public QVTweenBase {
public:
    float fromValue = 0;
    float toValue = 0;
    engine::Weak<engine::Image> target;

    void SetTarget();
    void SetTarget(engine::Image& value) { target = &value; }

protected:
    void ApplyProgress(float t) override;
    void SwapEnds() override;
    bool StartsOnlyWhenActive() const override { return true; }
};

} // namespace Corvend::UITween
