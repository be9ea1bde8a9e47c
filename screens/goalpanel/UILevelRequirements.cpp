#include "screens/goalpanel/UILevelRequirements.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

engine::Vector3 UILevelRequirements::IconPosition() const { return GetTransform().Position(); }

void UILevelRequirements::UpdateValue(int) { Punch(GetGameObject(), PunchStrength); }

void UILevelRequirements::Punch(engine::GameObject& object, float strength) {
    // A punch still running would end at its own odd scale: drop it and start from rest.
    engine::Tweens::KillTweensOf(object.GetTransform());
    object.GetTransform().SetLocalScale({1, 1, 1});
    engine::Weak<engine::GameObject> target(&object);
    engine::Tweens::PunchScale(object, {strength, strength, strength}, PunchSeconds, {1, 1}).OnComplete([target] {
        if (engine::GameObject* punched = target.Get()) punched->GetTransform().SetLocalScale({1, 1, 1});
    });
}
