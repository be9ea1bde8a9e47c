#pragma once

#include "engine/ui/LayoutContext.h"

#include <cstdint>

namespace engine {

// Something that has a size of its own for layout groups and fitters to use:
// a text its lines, an image its sprite, a layout group its children.
//
// A rebuild asks every element in the rebuilt subtree, children before their
// parents, first along x (axis 0) and then, once widths are set, along y, so a
// height can follow from the width (wrapped text). Sizes are in the units of
// the element's rect; a negative size means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInput(int axis, const LayoutContext& context) {}
    virtual float MinSize(int axis) const { return -1; }
    virtual float PreferredSize(int axis) const { return -1; }
    virtual float FlexibleSize(int axis) const { return -1; }

    // Changes whenever a size above could have changed; the layout pass compares
    // it to find what needs a rebuild instead of rebuilding every frame.
    virtual uint64_t LayoutVersion() const = 0;
};

} // namespace engine
