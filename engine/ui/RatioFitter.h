#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Keeps its object's rect at its Ratio (width over height): one side follows
// the other, or the rect is centred in its parent, as large as fits inside it
// (FitInParent) or as small as covers it (EnvelopeParent).
class RatioFitter : public Component, public ILayoutController {
public:
    enum class RatioMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    RatioMode Mode = RatioMode::None;
    float Ratio = 1;

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }
    uint64_t LayoutInputs() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
