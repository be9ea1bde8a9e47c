#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {

class BoxCollider2D;
class Runtime;

// The enabled colliders of one runtime, so queries do not walk the scene tree.
class ColliderRegistry {
public:
    static ColliderRegistry& Of(Runtime& runtime);
    static ColliderRegistry* Find(Runtime& runtime);

    void Add(BoxCollider2D& collider);
    void Remove(const BoxCollider2D& collider);
    // Live colliders that may answer a query, in the order they were enabled.
    template <class Fn>
    void ForEach(Fn&& fn) {
        bool stale = false;
        for (auto& weak : colliders) {
            if (BoxCollider2D* collider = weak.Get())
                fn(*collider);
            else
                stale = true;
        }
        if (stale) std::erase_if(colliders, [](const Weak<BoxCollider2D>& w) { return !w; });
    }

private:
    std::vector<Weak<BoxCollider2D>> colliders;
};

} // namespace engine
