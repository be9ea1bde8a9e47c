#pragma once

#include "UiTestSupport.h"

#include "engine/ui/LayoutElement.h"

#include <vector>

namespace ui_test {

// Layout results are read as each child's top-left corner from its parent's
// top-left corner, x rightwards and y downwards, as layouts count.
inline Vector2 FromTopLeft(const GameObject& child) {
    const Transform& t = child.GetTransform();
    const Transform& parent = child.Parent()->GetTransform();
    Vector3 at = t.LocalPosition();
    Rect own = t.LocalRect(), outer = parent.LocalRect();
    return {at.x + own.x - outer.x, outer.YMax() - (at.y + own.YMax())};
}

inline std::vector<Vector2> CornersOf(const GameObject& parent) {
    std::vector<Vector2> out;
    for (const auto& child : parent.Children()) out.push_back(FromTopLeft(*child));
    return out;
}

inline std::vector<Vector2> SizesOf(const GameObject& parent) {
    std::vector<Vector2> out;
    for (const auto& child : parent.Children()) out.push_back(child->GetTransform().Size());
    return out;
}

class UiLayoutFixture : public UiFixture {
protected:
    // A panel with its pivot at the top-left, as scrolled lists have it.
    GameObject& Panel(Vector2 size) {
        GameObject& panel = Place(*canvasObject, "Panel", {100, 1000, size.x, size.y});
        return panel;
    }
    static GameObject& AddChild(GameObject& parent, Vector2 size, const std::string& name = "Item") {
        GameObject& child = parent.CreateChild(name);
        child.GetTransform().SetSizeDelta(size);
        return child;
    }
    static LayoutElement& Element(GameObject& child, float preferred, float flexible = -1, float min = -1) {
        LayoutElement& e = child.AddComponent<LayoutElement>();
        e.PreferredWidth = e.PreferredHeight = preferred;
        e.FlexibleWidth = e.FlexibleHeight = flexible;
        e.MinWidth = e.MinHeight = min;
        return e;
    }
};

} // namespace ui_test
