/*
 * Steps a target's uniform scale through a list of values. currentScaleIndex names the value the
 * next DoScale will apply, not the one in effect. Choosing a target aligns that index with the
 * target's present scale where possible and then performs one step at once.
 */
#include "foundation/utils/ScaleTransformUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utils/NumberText.h"

#include <cmath>

engine::Transform* ScaleTransformUtil::Target() const {
    engine::GameObject* object = scaleTransform.Get();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

void ScaleTransformUtil::SetScaleTransform(engine::Transform* t) {
    scaleTransform = t != nullptr ? &t->GetGameObject() : nullptr;
    if (t == nullptr) return;
    // With values {1, 1.5, 2} and a target at 1.5, the index becomes 1; DoScale then reapplies 1.5
    // and moves the index to 2.
    FindNearestScaleIndex(t->LocalScale().x);
    DoScale();
}

void ScaleTransformUtil::FindNearestScaleIndex(float scale) {
    for (size_t i = 0; i < scaleValues.size(); ++i) {
        // Takes the first value within 0.001, not the closest one; without a match the index stays
        // as it was.
        if (std::fabs(scaleValues[i] - scale) < 0.001f) {
            currentScaleIndex = static_cast<int>(i);
            return;
        }
    }
}

void ScaleTransformUtil::DoScale() {
    engine::Transform* target = Target();
    if (target == nullptr) {
        engine::Log::Error("ScaleTransformUtil: scaleTransform is null");
        return;
    }
    if (scaleValues.empty()) {
        engine::Log::Info("ScaleTransformUtil: scaleValues is null or empty");
        return;
    }
    if (currentScaleIndex < 0 || currentScaleIndex >= static_cast<int>(scaleValues.size())) currentScaleIndex = 0;
    float value = scaleValues[static_cast<size_t>(currentScaleIndex)];
    target->SetLocalScale({value, value, value});
    // The index advances before the event is raised, so CurrentScaleIndex already points at the
    // following value.
    currentScaleIndex = (currentScaleIndex + 1) % static_cast<int>(scaleValues.size());
    onScaleValueChanged.Invoke(NumberText::Float(value));
}

void ScaleTransformUtil::SetScaleValues(std::vector<float> values) {
    scaleValues = std::move(values);
    currentScaleIndex = 0;
}
