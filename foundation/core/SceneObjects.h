#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <vector>

// Lookup rules shared by the singleton bases: a component that is destroyed or
// marked for destruction (itself, its object or an ancestor) counts as absent,
// so a singleton on its way out never blocks or answers for its successor.
class SceneObjects {
public:
    // `component` must come from a weak handle or a fresh lookup (never dangling).
    static bool IsLive(const engine::Component* component) {
        if (component == nullptr || !component->IsAlive() || component->IsDestroying()) return false;
        for (const engine::GameObject* o = &component->GetGameObject(); o != nullptr; o = o->Parent())
            if (o->IsDestroying()) return false;
        return true;
    }

    // Live components of type T on active objects of the loaded scenes, in search order.
    template <class T>
    static std::vector<T*> FindLive() {
        std::vector<T*> out;
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime == nullptr) return out;
        for (T* found : runtime->FindObjectsOfType<T>(engine::Inactive::Exclude))
            if (IsLive(found)) out.push_back(found);
        return out;
    }
};
