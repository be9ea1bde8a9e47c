/*
 * Answers point and ray queries by testing the colliders in the runtime's ColliderRegistry one
 * after another; a runtime without a registry gives no hits. A ray whose distance is zero or less
 * is handled as a point test at its origin. Otherwise Raycast collects and sorts all hits through
 * RaycastAll and returns the nearest.
 */
#include "engine/input/Physics2D.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/ColliderRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
bool Queryable(const BoxCollider2D& collider) {
    return collider.IsActiveAndEnabled() && !collider.IsDestroying() && !collider.GetGameObject().IsDestroying();
}
} // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Runtime& runtime, Vector2 worldPoint) {
    std::vector<BoxCollider2D*> hits;
    if (auto* registry = ColliderRegistry::Find(runtime))
        registry->ForEach([&](BoxCollider2D& c) {
            if (Queryable(c) && c.OverlapPoint(worldPoint)) hits.push_back(&c);
        });
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Runtime& runtime, Vector2 worldPoint) {
    BoxCollider2D* hit = nullptr;
    if (auto* registry = ColliderRegistry::Find(runtime))
        registry->ForEach([&](BoxCollider2D& c) {
            // ForEach gets no signal to stop, so !hit keeps the first collider found and skips the
            // tests for the rest.
            if (!hit && Queryable(c) && c.OverlapPoint(worldPoint)) hit = &c;
        });
    return hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Runtime& runtime, Vector2 origin, Vector2 direction, float distance) {
    std::vector<RaycastHit2D> hits;
    float length = direction.Length();
    if (length == 0 || distance <= 0) {
        for (BoxCollider2D* c : OverlapPointAll(runtime, origin)) hits.push_back({Weak<BoxCollider2D>(c), origin, 0});
        return hits;
    }
    // The length was checked for zero above. A unit direction makes at a distance in world units:
    // (3, 4) becomes (0.6, 0.8), and a hit at 10 lies at origin + (6, 8).
    Vector2 unit = direction / length;
    if (auto* registry = ColliderRegistry::Find(runtime))
        registry->ForEach([&](BoxCollider2D& c) {
            float at = 0;
            if (Queryable(c) && c.IntersectRay(origin, unit, distance, at))
                hits.push_back({Weak<BoxCollider2D>(&c), origin + unit * at, at});
        });
    // A stable sort keeps the registry's order among hits at the same distance.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.Distance < b.Distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Runtime& runtime, Vector2 origin, Vector2 direction, float distance) {
    if (direction.Length() == 0 || distance <= 0) {
        BoxCollider2D* c = OverlapPoint(runtime, origin);
        return c ? RaycastHit2D{Weak<BoxCollider2D>(c), origin, 0} : RaycastHit2D{};
    }
    auto hits = RaycastAll(runtime, origin, direction, distance);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

} // namespace engine
