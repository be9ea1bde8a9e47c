#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Sizes its own object to its layout size on each axis it fits: the minimum or
// the preferred size of the elements on the object (a layout group's from its
// children, a text's from its lines). The pivot stays where it is, so a pivot
// at the top grows the rect downwards.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
    uint64_t LayoutInputs() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
