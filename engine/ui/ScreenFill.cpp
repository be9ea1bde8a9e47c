/*
 * Measures how far the screen reaches beyond the root canvas and makes its object larger than its
 * parent by that much. The same measure decides in LateUpdate whether the children are shown, and
 * it enters the layout hash.
 */
#include "engine/ui/ScreenFill.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

namespace {

const Canvas* RootCanvas(const Transform& transform) {
    const GameObject* root = &transform.GetGameObject();
    while (root->Parent() != nullptr) root = root->Parent();
    // Null when the topmost object has no canvas; Overhang is then zero and the object just fills
    // its parent.
    return root->GetComponent<Canvas>();
}

// What the screen has beyond the root canvas, in its units.
Vector2 Overhang(const Transform& transform) {
    const Canvas* canvas = RootCanvas(transform);
    if (canvas == nullptr) return {};
    const Vector2 size = canvas->GetTransform().Size();
    const Vector2 screen = canvas->ScreenInUnits();
    // An axis on which the canvas is larger than the screen counts as 0, so the object doesn't
    // shrink below its parent.
    return {std::max(0.f, screen.x - size.x), std::max(0.f, screen.y - size.y)};
}

} // namespace

void ScreenFill::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void ScreenFill::OnDisable() { LayoutRebuilder::Unregister(*this); }

void ScreenFill::LateUpdate() {
    if (!OnlyBeyondCanvas) return;
    const Vector2 overhang = Overhang(GetTransform());
    // Half a unit of slack keeps rounding in the screen's size from showing the children.
    const bool beyond = overhang.x > 0.5f || overhang.y > 0.5f;
    for (const auto& child : GetGameObject().Children())
        if (child->ActiveSelf() != beyond) child->SetActive(beyond);
}

void ScreenFill::SetLayout(int axis) {
    if (axis != 0) return;
    Transform& t = GetTransform();
    // With anchors at the parent's corners, the size delta is what the object has beyond the
    // parent: a 2340 wide screen over a 1920 canvas gives 420, or 210 at each side.
    t.SetAnchors({0, 0}, {1, 1});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({0, 0});
    // The canvas is centred on the screen, so the overhang is even on both sides.
    t.SetSizeDelta(Overhang(t));
}

uint64_t ScreenFill::LayoutInputs() const {
    LayoutHash hash;
    hash.Mix(Overhang(GetTransform()));
    hash.Mix(LayoutUtility::ParentSize(GetTransform()));
    hash.Mix(GetTransform().Size());
    return hash.Value;
}

} // namespace engine
