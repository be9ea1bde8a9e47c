#pragma once

#include <cstdint>

namespace engine {

// Something that sets rects during a layout rebuild: a layout group places its
// children, a fitter sizes its own object. Called parents before children,
// a child sizing itself before its parent's group places it, x before y.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void SetLayout(int axis) = 0;
    // Drives its own object's rect (fitters, safe area), as opposed to its children's.
    virtual bool ControlsSelf() const = 0;
    // A digest of everything its layout depends on: own and parent rects,
    // settings, children and their layout versions. The layout pass rebuilds
    // where it changed since the last rebuild.
    virtual uint64_t LayoutInputs() const = 0;
};

} // namespace engine
