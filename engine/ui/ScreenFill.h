#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Stretches its object over its parent (which covers the root canvas) and
// beyond, to the screen's edges: a Fit::Inside canvas on a wider screen leaves
// bands at its sides, and a backdrop or a popup's dimmer with this covers them.
class ScreenFill : public Component, public ILayoutController {
public:
    // The children show only while the screen reaches beyond the canvas: a backdrop
    // that the canvas's own content covers otherwise costs nothing to draw then.
    bool OnlyBeyondCanvas = false;

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
    uint64_t LayoutInputs() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

} // namespace engine
