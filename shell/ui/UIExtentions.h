#pragma once

#include <initializer_list>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Opening and closing of UI objects, shared by every group and screen.
class UIExtentions {
public:
    // Seconds an object with an animation-state component stays visible while "Close" plays.
    static constexpr double CloseDelay = 0.3;

    // Makes the object active. A close still pending on it is called off, so a
    // group reopened while its "Close" plays stays open.
    static void Activate(engine::GameObject& object);
    // Nothing when already inactive. With an animation-state component it plays
    // "Close" and the scene's UIManager deactivates the object 0.3 s (scaled) later;
    // without one the object is deactivated at once.
    static void Deactivate(engine::GameObject& object);
    // Destroys every direct child of `parent` except those listed in `keep`.
    static void ClearAllChild(engine::GameObject& parent, std::initializer_list<const engine::GameObject*> keep = {});
    static void ClearAllChild(engine::Transform& parent, std::initializer_list<const engine::GameObject*> keep = {});
};
