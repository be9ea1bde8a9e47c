#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/core/SceneObjects.h"

#include <type_traits>

// Base of the game's scene controllers. The first instance to wake registers
// itself; a later one destroys its own object. It never searches or creates:
// `Instance()` is null until a scene brings one.
//
// Subclasses that override Awake or OnDestroy call the base first.
template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        T* registered = instance.Get();
        return SceneObjects::IsLive(registered) ? registered : nullptr;
    }

protected:
    void Awake() override {
        static_assert(std::is_base_of_v<SingletonComponent<T>, T>, "T must derive from SingletonComponent<T>");
        T* registered = instance.Get();
        if (SceneObjects::IsLive(registered) && registered != this) {
            GetRuntime().Destroy(GetGameObject());
            engine::Log::Info("Duplicate singleton has been destroyed!");
            return;
        }
        instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    // A weak handle, so the reference reads as absent once the object is gone,
    // also when a whole runtime is torn down.
    inline static engine::Weak<T> instance;
};
