#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/core/SceneObjects.h"

#include <type_traits>

namespace Corvend {

// Base of the board, run and presentation managers: found in the loaded scenes
// or, when none exists, created on an object named "Controller" in the active
// scene (which does not survive scene loads). Duplicates remove themselves quietly.
//
// Subclasses that override Awake call the base first.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* registered = instance.Get(); SceneObjects::IsLive(registered)) return registered;
        instance.Reset();
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime == nullptr) return nullptr;
        auto found = SceneObjects::FindLive<T>();
        if (!found.empty()) {
            instance = found.front();
            return found.front();
        }
        engine::Scene* scene = runtime->Scenes().ActiveScene();
        if (scene == nullptr) {
            engine::Log::Error("[Singleton] Instance: no active scene to create a Controller in");
            return nullptr;
        }
        T& created = scene->CreateObject("Controller").template AddComponent<T>();
        instance = &created;
        return &created;
    }

    // The registered instance while it lives; never searches or creates.
    static T* Registered() {
        T* registered = instance.Get();
        return SceneObjects::IsLive(registered) ? registered : nullptr;
    }

protected:
    void Awake() override {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Corvend::Singleton<T>");
        T* registered = instance.Get();
        if (!SceneObjects::IsLive(registered)) {
            instance = static_cast<T*>(this);
            return;
        }
        if (registered != this) GetRuntime().Destroy(GetGameObject());
    }

private:
    inline static engine::Weak<T> instance;
};

} // namespace Corvend
