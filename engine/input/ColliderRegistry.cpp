#include "engine/input/ColliderRegistry.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/RuntimeLocal.h"

#include <algorithm>

namespace engine {

ColliderRegistry& ColliderRegistry::Of(Runtime& runtime) { return RuntimeLocal<ColliderRegistry>::Of(runtime); }
ColliderRegistry* ColliderRegistry::Find(Runtime& runtime) { return RuntimeLocal<ColliderRegistry>::Find(runtime); }

void ColliderRegistry::Add(BoxCollider2D& collider) {
    Remove(collider);
    colliders.emplace_back(&collider);
}

void ColliderRegistry::Remove(const BoxCollider2D& collider) {
    std::erase_if(colliders, [&](const Weak<BoxCollider2D>& w) { return !w || w.Get() == &collider; });
}

} // namespace engine
