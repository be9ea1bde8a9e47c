#pragma once

#include <memory>

namespace engine {

class Component;
class GameObject;

// What a tween is bound to: a key for finding the tweens of a target, and the
// target's life, checked before every step so that a tween never touches an
// object that is gone or being destroyed. An unbound target is always alive.
class TweenTarget {
public:
    TweenTarget() = default;
    static TweenTarget Of(const GameObject& object);
    static TweenTarget Of(const Component& component);

    const void* Key() const { return key; }
    bool IsBound() const { return bound; }
    bool IsAlive() const;

private:
    const void* key = nullptr;
    std::weak_ptr<const void> token;
    const GameObject* object = nullptr; // the object itself, or the component's object
    const Component* component = nullptr;
    bool bound = false;
};

} // namespace engine
