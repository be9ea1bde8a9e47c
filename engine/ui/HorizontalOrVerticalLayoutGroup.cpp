/*
 * Measures and places children in a line for both the row and the column group. CalculateAlongAxis
 * adds up the children's sizes and stores the totals as the group's own layout input.
 * SetChildrenAlongAxis later compares those totals with the size the group really got, so it
 * relies on the calculation having run for that axis. Both read each child through SizesOf, which
 * keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::MixSettings(LayoutHash& hash) const {
    LayoutGroup::MixSettings(hash);
    hash.Mix(Spacing);
    hash.Mix(ChildForceExpandWidth);
    hash.Mix(ChildForceExpandHeight);
    hash.Mix(ChildControlWidth);
    hash.Mix(ChildControlHeight);
    hash.Mix(ReverseArrangement);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(GameObject& child, int axis,
                                                                                     bool controlSize, bool forceExpand) const {
    ChildSizes sizes{};
    if (controlSize) {
        sizes.Min = LayoutUtility::MinSize(child, axis);
        sizes.Preferred = LayoutUtility::PreferredSize(child, axis);
        sizes.Flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        // Minimum equals preferred, so an uncontrolled child takes the same room however tight the
        // group is.
        sizes.Min = sizes.Preferred = LayoutUtility::Along(child.GetTransform().SizeDelta(), axis);
        sizes.Flexible = 0;
    }
    // A floor, not a replacement: a child with a flexible size of 3 keeps it.
    if (forceExpand) sizes.Flexible = std::max(sizes.Flexible, 1.f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool vertical) {
    float padding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when this axis is not the one children are lined up on, such as y for a row. There the
    // largest child counts; along the line the sizes add up.
    bool across = vertical != (axis == 1);
    const auto& children = RectChildren();
    for (GameObject* child : children) {
        ChildSizes s = SizesOf(*child, axis, control, expand);
        if (across) {
            totalMin = std::max(s.Min + padding, totalMin);
            totalPreferred = std::max(s.Preferred + padding, totalPreferred);
            totalFlexible = std::max(s.Flexible, totalFlexible);
        } else {
            totalMin += s.Min + Spacing;
            totalPreferred += s.Preferred + Spacing;
            totalFlexible += s.Flexible;
        }
    }
    // Each child added a gap, and the last has none after it. Widths 50 and 70 with spacing 10 and
    // padding 20 total 150. An empty group keeps just its padding.
    if (!across && !children.empty()) {
        totalMin -= Spacing;
        totalPreferred -= Spacing;
    }
    SetLayoutInput(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    float size = Size(axis);
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float alignment = axis == 0 ? HorizontalShare(ChildAlignment) : VerticalShareFromTop(ChildAlignment);
    bool across = vertical != (axis == 1);
    // A copy, so that reversing leaves the group's own list in order.
    std::vector<GameObject*> children = RectChildren();
    if (ReverseArrangement) std::reverse(children.begin(), children.end());

    if (across) {
        float inner = size - (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
        for (GameObject* child : children) {
            ChildSizes s = SizesOf(*child, axis, control, expand);
            // With 80 inside, a minimum of 20 and a preferred size of 50, a child gets 50, or the
            // full 80 if flexible.
            float required = std::clamp(inner, s.Min, s.Flexible > 0 ? std::max(size, s.Min) : s.Preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offset = (required - LayoutUtility::Along(child->GetTransform().SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding.Left : Padding.Top;
    float flexibleShare = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible the children move as one block by the alignment. Otherwise a
        // surplus of 60 over flexible sizes 1 and 2 gives 20 a unit, so 20 and 40.
        if (FlexibleSize(axis) == 0) position = StartOffset(axis, PreferredSize(axis) - (axis == 0 ? Padding.Horizontal() : Padding.Vertical()));
        else flexibleShare = surplus / FlexibleSize(axis);
    }
    float minToPreferred = 0;
    // How far sizes go from minimum to preferred: 150 between totals of 100 and 200 gives 0.5, and
    // a child of 40 to 80 gets 60. Equal totals would divide by zero.
    if (MinSize(axis) != PreferredSize(axis))
        minToPreferred = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.f, 1.f);
    for (GameObject* child : children) {
        ChildSizes s = SizesOf(*child, axis, control, expand);
        float childSize = s.Min + (s.Preferred - s.Min) * minToPreferred + s.Flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            // The child keeps its size and is aligned inside the slot it was allotted.
            float offset = (childSize - LayoutUtility::Along(child->GetTransform().SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the slot, not by the child's own size, so expanded space shows up between
        // uncontrolled children.
        position += childSize + Spacing;
    }
}

} // namespace engine
