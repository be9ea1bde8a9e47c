/*
 * Shared base of layout groups: it gathers the children to lay out, stores the totals reported as
 * the group's own size, and offers helpers for aligning and placing. Registration with the
 * rebuilder follows enabling and disabling. The rebuilder compares LayoutInputs to decide on a
 * rebuild, while LayoutVersion is what an enclosing group sees of this one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(*this, *this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(*this); }

void LayoutGroup::CalculateLayoutInput(int axis, const LayoutContext&) {
    // The list is gathered on the horizontal pass and reused for the vertical one, so axis 0 has
    // to run first.
    if (axis != 0) return;
    rectChildren.clear();
    for (const auto& child : GetGameObject().Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroying() || LayoutUtility::IgnoresLayout(*child)) continue;
        rectChildren.push_back(child.get());
    }
}

void LayoutGroup::MixSettings(LayoutHash& hash) const {
    hash.Mix(Padding.Left);
    hash.Mix(Padding.Right);
    hash.Mix(Padding.Top);
    hash.Mix(Padding.Bottom);
    hash.Mix(static_cast<int>(ChildAlignment));
}

uint64_t LayoutGroup::LayoutVersion() const {
    LayoutHash hash;
    MixSettings(hash);
    return hash.Value;
}

uint64_t LayoutGroup::LayoutInputs() const {
    LayoutHash hash;
    MixSettings(hash);
    const Transform& own = GetTransform();
    hash.Mix(own.Size());
    for (const auto& child : GetGameObject().Children()) {
        // Mixing the pointers in order makes adding, removing or reordering children change the
        // digest.
        hash.Mix(static_cast<const void*>(child.get()));
        bool active = child->ActiveSelf() && !child->IsDestroying();
        // Inactive children still count by pointer and flag, so switching one on is noticed, while
        // edits to it meanwhile are not.
        hash.Mix(active);
        if (!active) continue;
        // Sizes, not positions: a tween may move a child without undoing the layout.
        const Transform& t = child->GetTransform();
        hash.Mix(t.SizeDelta());
        hash.Mix(t.Pivot());
        hash.Mix(LayoutUtility::Version(*child));
    }
    return hash.Value;
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    totals[axis] = {min, preferred, flexible};
}

float LayoutGroup::Size(int axis) const { return LayoutUtility::Along(GetTransform().Size(), axis); }

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    // With width 300, padding 10 and 10 and content 200, the surplus is 80; a share of 0.5 starts
    // the content at 10 + 40 = 50. Content that is too large gives a negative surplus and can
    // start before the padding.
    float surplus = Size(axis) - required;
    float share = axis == 0 ? HorizontalShare(ChildAlignment) : VerticalShareFromTop(ChildAlignment);
    return (axis == 0 ? Padding.Left : Padding.Top) + surplus * share;
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float position, float size) {
    Transform& t = child.GetTransform();
    Vector2 min = t.AnchorMin(), max = t.AnchorMax();
    LayoutUtility::SetAlong(min, axis, axis == 0 ? 0.f : 1.f);
    LayoutUtility::SetAlong(max, axis, axis == 0 ? 0.f : 1.f);
    t.SetAnchors(min, max);
    Vector2 delta = t.SizeDelta();
    // With both anchors at one point on this axis, the size delta is the size itself.
    if (size < 0) size = LayoutUtility::Along(delta, axis);
    LayoutUtility::SetAlong(delta, axis, size);
    t.SetSizeDelta(delta);
    // Anchored at the parent's top-left corner: x grows rightwards, the position runs downwards.
    Vector2 anchored = t.AnchoredPosition();
    Vector2 pivot = t.Pivot();
    // The anchored position locates the pivot, y-up: position 20, size 40 and pivot.y 0.5 give -20
    // - 20 = -40.
    LayoutUtility::SetAlong(anchored, axis, axis == 0 ? position + size * pivot.x : -position - size * (1 - pivot.y));
    t.SetAnchoredPosition(anchored);
}

} // namespace engine
