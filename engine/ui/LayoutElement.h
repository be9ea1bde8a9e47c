#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Overrides the layout sizes of its object; a negative value leaves that size
// to the object's other elements. IgnoreLayout takes the object out of its
// parent's layout group altogether.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1;
    float MinHeight = -1;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;
    float FlexibleHeight = -1;

    float MinSize(int axis) const override { return axis == 0 ? MinWidth : MinHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth : PreferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? FlexibleWidth : FlexibleHeight; }
    uint64_t LayoutVersion() const override;
};

} // namespace engine
