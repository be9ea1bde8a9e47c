#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/core/TypeName.h"

#include <mutex>
#include <string>

// The find, create and registration rules shared by the two studio MonoSingleton
// bases. `State` holds the registered instance and the type's lock.
template <class T>
class MonoSingletonRules {
public:
    struct State {
        engine::Weak<T> Instance;
        // Recursive: an Init run from CreateInstance may ask for the instance again.
        std::recursive_mutex Lock;
    };

    static T* Registered(State& state) {
        T* registered = state.Instance.Get();
        return SceneObjects::IsLive(registered) ? registered : nullptr;
    }

    static T* Instance(State& state) {
        if (T* registered = Registered(state)) return registered;
        std::lock_guard guard(state.Lock);
        if (T* registered = Registered(state)) return registered;
        auto found = SceneObjects::FindLive<T>();
        if (found.empty()) {
            engine::Log::Error("[MonoSingleton] You are trying to get not created instance of " + TypeName<T>());
            state.Instance.Reset();
            return nullptr;
        }
        if (found.size() > 1)
            engine::Log::Error("[MonoSingleton] Something went really wrong - there should never be more than 1 " +
                               TypeName<T>() + "!");
        state.Instance = found.front();
        return found.front();
    }

    static T* CreateInstance(State& state, bool dontDestroyOnLoad) {
        if (T* registered = Registered(state)) return registered;
        std::lock_guard guard(state.Lock);
        if (T* registered = Registered(state)) return registered;
        auto found = SceneObjects::FindLive<T>();
        if (!found.empty()) {
            state.Instance = found.front();
            engine::Log::Error("[MonoSingleton]: You trying to create instance of " + TypeName<T>() +
                               ", but it is already existing!");
            if (found.size() > 1)
                engine::Log::Error("[MonoSingleton]: Something went really wrong - there should never be more than 1 " +
                                   TypeName<T>() + "!");
            return found.front();
        }
        engine::Runtime* runtime = engine::Runtime::Current();
        engine::Scene* scene = runtime != nullptr ? runtime->Scenes().ActiveScene() : nullptr;
        if (scene == nullptr) {
            engine::Log::Error("[MonoSingleton] CreateInstance: no active scene for " + TypeName<T>());
            return nullptr;
        }
        engine::GameObject& object = scene->CreateObject(TypeName<T>());
        T& created = object.template AddComponent<T>();
        state.Instance = &created;
        if (dontDestroyOnLoad) runtime->Scenes().KeepAcrossLoads(object);
        return &created;
    }

    // The creation hook. Returns the kept instance, or null when `self` is a
    // duplicate (its object is then destroyed) or not a T.
    static T* Register(State& state, engine::Component& self) {
        T* registered = Registered(state);
        if (registered == nullptr) {
            T* asT = dynamic_cast<T*>(&self);
            state.Instance = asT;
            return asT;
        }
        if (registered != &self) {
            self.GetRuntime().Destroy(self.GetGameObject());
            return nullptr;
        }
        return registered;
    }

    static void Unregister(State& state, engine::Component& self) {
        if (state.Instance.Get() == &self) state.Instance.Reset();
    }

    // Only root objects can be kept; the engine logs a warning for others.
    static void KeepAcrossLoads(T& kept) {
        kept.GetRuntime().Scenes().KeepAcrossLoads(kept.GetGameObject());
    }
};
