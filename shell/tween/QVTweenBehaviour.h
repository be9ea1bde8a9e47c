#pragma once

#include "engine/core/Math.h"
#include "shell/tween/AnimationType.h"
#include "shell/tween/QVTweenBase.h"
#include "shell/tween/QVValue.h"

#include <optional>

namespace engine {
class Transform;
}

namespace Corvend::UITween {

// Base of the tweens that drive a transform property, chosen by animationType.
class QVTweenBehaviour : public QVTweenBase {
public:
    AnimationType animationType = AnimationType::AnchorX;
    // The transform of the tween's own object.
    engine::Transform* thisTransform = nullptr;

    // The value at eased progress t.
    virtual QVValue GetValue(float t) const = 0;
    virtual void SetValues(QVValue from, QVValue to) = 0;
    virtual QVValue GetStartPoint() const = 0;
    virtual QVValue GetEndPoint() const = 0;

protected:
    void Awake() override;
    void ApplyProgress(float t) override;
    void SwapEnds() override { SetValues(GetEndPoint(), GetStartPoint()); }

private:
    void ApplyFloat(engine::Transform& t, float value);
    void ApplyVector3(engine::Transform& t, engine::Vector3 value);
    engine::Vector3 RotationAtStart(const engine::Transform& t);

    std::optional<engine::Vector3> rotationAtStart; // the "rotate by" kinds add to it
};

} // namespace Corvend::UITween
