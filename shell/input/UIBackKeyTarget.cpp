/*
 * Tags a button's object as a back control, adding the marker only when absent, so marking twice
 * leaves one.
 */
#include "shell/input/UIBackKeyTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Corvend {

engine::Button& UIBackKeyTarget::Mark(engine::Button& button) {
    engine::GameObject& object = button.GetGameObject();
    if (object.GetComponent<UIBackKeyTarget>() == nullptr) object.AddComponent<UIBackKeyTarget>();
    return button;
}

} // namespace Corvend
