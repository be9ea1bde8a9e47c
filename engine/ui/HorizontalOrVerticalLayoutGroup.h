#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, Spacing apart. Along the other axis each
// child is aligned in the space left by the padding.
//
// A group that controls a size sets it from the child's layout sizes: between
// the minimums and the preferred sizes as room allows, then shared out by
// flexible size. Without control the child keeps its own size. Force expand
// counts every child as flexible, so extra room is spread among them (as space
// between them when their sizes are not controlled).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    // Lays the children out last to first.
    bool ReverseArrangement = false;

protected:
    void MixSettings(LayoutHash& hash) const override;
    void CalculateAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    struct ChildSizes {
        float Min, Preferred, Flexible;
    };
    ChildSizes SizesOf(GameObject& child, int axis, bool controlSize, bool forceExpand) const;
};

} // namespace engine
