#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children one under another from the top, in sibling order.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis, const LayoutContext& context) override;
    void SetLayout(int axis) override;
};

} // namespace engine
