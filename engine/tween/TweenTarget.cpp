#include "engine/tween/TweenTarget.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

TweenTarget TweenTarget::Of(const GameObject& object) {
    TweenTarget target;
    target.key = &object;
    target.token = object.LifeToken();
    target.object = &object;
    target.bound = true;
    return target;
}

TweenTarget TweenTarget::Of(const Component& component) {
    TweenTarget target;
    target.key = &component;
    target.token = component.LifeToken();
    target.object = &component.GetGameObject();
    target.component = &component;
    target.bound = true;
    return target;
}

bool TweenTarget::IsAlive() const {
    if (!bound) return true;
    // While the token lives, both pointers are valid: a component dies no later than its object.
    if (token.expired()) return false;
    if (component && component->IsDestroying()) return false;
    // An object being destroyed, or under one that is, is as good as gone.
    for (const GameObject* o = object; o; o = o->Parent())
        if (o->IsDestroying()) return false;
    return true;
}

} // namespace engine
