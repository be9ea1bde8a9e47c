/*
 * Lays out a panel's items as one vertical stack. The constructor pins the panel by its top edge,
 * Add records the items, and Restack computes the positions, so it has to run after the last Add
 * and again whenever an item is shown or hidden.
 */
#include "screens/runend/PanelColumn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr engine::Vector2 TopCentre{0.5f, 1};
}

PanelColumn::PanelColumn(engine::GameObject& panel, float topPadding, float bottomPadding)
    : panel(&panel), topPadding(topPadding), bottomPadding(bottomPadding) {
    // Hung from its top edge, the panel grows and shrinks downwards only.
    engine::Transform& t = panel.GetTransform();
    // With y 20, height 1180 and pivot 0.5 the top edge is 20 + 590 = 610; measured before the
    // pivot moves to 1.
    const float top = t.AnchoredPosition().y + t.SizeDelta().y * (1 - t.Pivot().y);
    t.SetPivot({t.Pivot().x, 1});
    t.SetAnchoredPosition({t.AnchoredPosition().x, top});
}

void PanelColumn::Add(engine::GameObject& item, float gap, bool keepsRoom) {
    engine::Transform& t = item.GetTransform();
    t.SetAnchors(TopCentre, TopCentre);
    items.push_back({engine::Weak<engine::GameObject>(&item), gap, keepsRoom});
}

float PanelColumn::Restack() {
    engine::GameObject* owner = panel.Get();
    if (owner == nullptr) return 0;
    float cursor = topPadding;
    bool first = true;
    for (const Item& item : items) {
        engine::GameObject* object = item.Object.Get();
        if (object == nullptr || (!object->ActiveSelf() && !item.KeepsRoom)) continue;
        if (!first) cursor += item.Gap;
        first = false;
        engine::Transform& t = object->GetTransform();
        const float height = t.SizeDelta().y;
        // An item 150 high with a centred pivot, at cursor 80, lands at -(80 + 75) = -155.
        t.SetAnchoredPosition({t.AnchoredPosition().x, -(cursor + height * (1 - t.Pivot().y))});
        cursor += height;
    }
    const float height = cursor + bottomPadding;
    engine::Transform& frame = owner->GetTransform();
    frame.SetSizeDelta({frame.SizeDelta().x, height});
    return height;
}
