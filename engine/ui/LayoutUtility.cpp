/*
 * Answers layout questions about an object by asking the enabled layout elements on it, and reads
 * or writes transform sizes one axis at a time. The three size queries share Combine, which
 * settles disagreements between elements. Version condenses the same elements into a digest that
 * groups mix into their inputs.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutHash.h"

#include <algorithm>

namespace engine {

namespace {

template <class Read>
float Combine(const GameObject& object, Read read) {
    float best = 0;
    // Lower than both priorities in use, so the first usable answer wins even when it is 0.
    int bestPriority = -1 << 30;
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        float value = read(*element);
        // A negative value means the element has no say on this size, so a lower priority can
        // still answer.
        if (value < 0) continue;
        int priority = dynamic_cast<const LayoutElement*>(element) ? 1 : 0;
        // A LayoutElement saying 50 beats a text saying 120; without it, 120 beats another
        // element's 80.
        if (priority > bestPriority || (priority == bestPriority && value > best)) {
            best = value;
            bestPriority = priority;
        }
    }
    return best;
}

} // namespace

float LayoutUtility::MinSize(const GameObject& object, int axis) {
    return Combine(object, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const GameObject& object, int axis) {
    float preferred = Combine(object, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
    // The two sizes may come from different elements: preferred 40 with a minimum of 60 gives 60.
    return std::max(preferred, MinSize(object, axis));
}

float LayoutUtility::FlexibleSize(const GameObject& object, int axis) {
    return Combine(object, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    for (const auto& component : object.Components()) {
        // A disabled LayoutElement no longer takes its object out of the layout.
        if (!component->Enabled() || component->IsDestroying()) continue;
        if (auto* element = dynamic_cast<const LayoutElement*>(component.get()); element && element->IgnoreLayout) return true;
    }
    return false;
}

uint64_t LayoutUtility::Version(const GameObject& object) {
    LayoutHash hash;
    for (const auto& component : object.Components()) {
        if (component->IsDestroying()) continue;
        if (auto* element = dynamic_cast<const ILayoutElement*>(component.get())) {
            hash.Mix(static_cast<const void*>(element));
            // Disabled elements are mixed in as well, so that toggling one changes the version.
            hash.Mix(component->Enabled());
            hash.Mix(element->LayoutVersion());
        }
    }
    return hash.Value;
}

void LayoutUtility::SetSizeAlong(Transform& transform, int axis, float size) {
    Vector2 parent = ParentSize(transform);
    // The part of the size that comes from stretched anchors. In a parent 400 wide, anchors at
    // 0.25 and 0.75 give 200, so a size of 150 needs a delta of -50.
    float share = Along(parent, axis) * (Along(transform.AnchorMax(), axis) - Along(transform.AnchorMin(), axis));
    Vector2 delta = transform.SizeDelta();
    SetAlong(delta, axis, size - share);
    transform.SetSizeDelta(delta);
}

Vector2 LayoutUtility::ParentSize(const Transform& transform) {
    GameObject* parent = transform.GetGameObject().Parent();
    // Without a parent the anchors' share is zero, so SetSizeAlong stores the size itself as the
    // delta.
    return parent ? parent->GetTransform().Size() : Vector2{};
}

} // namespace engine
