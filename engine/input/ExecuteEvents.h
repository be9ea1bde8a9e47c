#pragma once

#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <exception>
#include <utility>
#include <vector>

namespace engine {

// Sends an event to handler components. Handlers may destroy objects or add
// components while they run: the list is taken first and each handler is
// called only while it is still alive and enabled. A handler that throws is
// logged and the rest still run.
class ExecuteEvents {
public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEventData&);

    // Every enabled handler on `object` itself; false when it has none.
    template <class Handler>
    static bool Execute(GameObject* object, PointerEventData& data, Method<Handler> method) {
        if (!object) return false;
        std::vector<std::pair<Weak<Component>, Handler*>> handlers;
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && Eligible(*component))
                handlers.emplace_back(Weak<Component>(component.get()), handler);
        data.Reset();
        for (auto& [weak, handler] : handlers) {
            Component* component = weak.Get();
            if (!component || !Eligible(*component)) continue;
            try {
                (handler->*method)(data);
            } catch (const std::exception& e) {
                Report(*component, e.what());
            } catch (...) {
                Report(*component, "unknown exception");
            }
        }
        return !handlers.empty();
    }

    // The nearest object from `object` upwards that handles the event, after sending it there.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, Method<Handler> method) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (!target) return nullptr;
        Weak<GameObject> alive(target);
        Execute<Handler>(target, data, method);
        return alive.Get();
    }

    // The nearest object from `object` upwards with an enabled handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (CanHandle<Handler>(*o)) return o;
        return nullptr;
    }

    template <class Handler>
    static bool CanHandle(const GameObject& object) {
        for (const auto& component : object.Components())
            if (dynamic_cast<Handler*>(component.get()) && Eligible(*component)) return true;
        return false;
    }

private:
    static bool Eligible(const Component& component) {
        return component.IsActiveAndEnabled() && !component.IsDestroying();
    }
    static void Report(const Component& component, const char* what);
};

} // namespace engine
