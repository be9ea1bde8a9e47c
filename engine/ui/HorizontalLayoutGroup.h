#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children side by side from the left, in sibling order.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis, const LayoutContext& context) override;
    void SetLayout(int axis) override;
};

} // namespace engine
