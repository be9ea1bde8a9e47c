#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class BoxCollider2D;
class Runtime;

// The enabled colliders of one runtime, so queries do not walk the scene tree.
// Enabling and disabling cost the same however many colliders there are (a
// board enables and disables one per cell it fills or clears): a removed
// collider leaves a gap that queries skip and that is closed up once gaps
// outnumber colliders.
class ColliderRegistry {
public:
    static ColliderRegistry& Of(Runtime& runtime);
    static ColliderRegistry* Find(Runtime& runtime);

    void Add(BoxCollider2D& collider);
    void Remove(const BoxCollider2D& collider);
    // Live colliders that may answer a query, in the order they were enabled.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++visiting; // gaps stay where they are until the walk is over
        for (size_t i = 0; i < colliders.size(); ++i)
            if (BoxCollider2D* collider = colliders[i].Get()) fn(*collider);
        --visiting;
    }

private:
    void CloseGaps();

    std::vector<Weak<BoxCollider2D>> colliders; // null where one was removed (or destroyed)
    std::unordered_map<const BoxCollider2D*, size_t> slots;
    size_t gaps = 0;
    int visiting = 0;
};

} // namespace engine
