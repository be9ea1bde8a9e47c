/*
 * Runs the shared row-or-column layout as a row, passing false for vertical on either axis.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInput(int axis, const LayoutContext& context) {
    LayoutGroup::CalculateLayoutInput(axis, context);
    CalculateAlongAxis(axis, false);
}

void HorizontalLayoutGroup::SetLayout(int axis) { SetChildrenAlongAxis(axis, false); }

} // namespace engine
