/*
 * Hands both layout passes to the inherited along-axis routines, with true selecting the vertical
 * stack.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void VerticalLayoutGroup::CalculateLayoutInput(int axis, const LayoutContext& context) {
    LayoutGroup::CalculateLayoutInput(axis, context);
    CalculateAlongAxis(axis, true);
}

void VerticalLayoutGroup::SetLayout(int axis) { SetChildrenAlongAxis(axis, true); }

} // namespace engine
