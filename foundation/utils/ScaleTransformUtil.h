#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A tuning aid: each DoScale sets the target's uniform scale to the next value
// of a list, cycling, and reports the value as text.
class ScaleTransformUtil : public engine::Component {
public:
    void SetScaleTransform(engine::Transform* t);
    void FindNearestScaleIndex(float scale);
    void DoScale();
    void SetScaleValues(std::vector<float> values);

    engine::Event<const std::string&>& OnScaleValueChanged() { return onScaleValueChanged; }
    int CurrentScaleIndex() const { return currentScaleIndex; }

private:
    engine::Transform* Target() const;

    // The target's object, held weakly: the transform dies with it.
    engine::Weak<engine::GameObject> scaleTransform;
    std::vector<float> scaleValues;
    engine::Event<const std::string&> onScaleValueChanged;
    int currentScaleIndex = 0;
};
