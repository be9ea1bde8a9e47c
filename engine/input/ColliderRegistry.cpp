#include "engine/input/ColliderRegistry.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/RuntimeLocal.h"

namespace engine {

ColliderRegistry& ColliderRegistry::Of(Runtime& runtime) { return RuntimeLocal<ColliderRegistry>::Of(runtime); }
ColliderRegistry* ColliderRegistry::Find(Runtime& runtime) { return RuntimeLocal<ColliderRegistry>::Find(runtime); }

void ColliderRegistry::Add(BoxCollider2D& collider) {
    // Enabled again: it moves to the end, as the last one enabled.
    Remove(collider);
    slots[&collider] = colliders.size();
    colliders.emplace_back(&collider);
}

void ColliderRegistry::Remove(const BoxCollider2D& collider) {
    auto slot = slots.find(&collider);
    if (slot == slots.end()) return;
    if (slot->second < colliders.size() && colliders[slot->second].Get() == &collider) {
        colliders[slot->second] = nullptr;
        ++gaps;
    }
    slots.erase(slot);
    if (gaps > colliders.size() / 2 && visiting == 0) CloseGaps();
}

void ColliderRegistry::CloseGaps() {
    // A destroyed collider removed itself when it was disabled; what is null here is a gap.
    slots.clear();
    size_t write = 0;
    for (size_t read = 0; read < colliders.size(); ++read) {
        BoxCollider2D* collider = colliders[read].Get();
        if (!collider) continue;
        slots[collider] = write;
        colliders[write++] = Weak<BoxCollider2D>(collider);
    }
    colliders.resize(write);
    gaps = 0;
}

} // namespace engine
