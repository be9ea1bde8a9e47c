#pragma once

#include "engine/scene/Component.h"

// Tall screens match the canvas to width and height equally; the others to height.
class CanvasScaleHandler : public engine::Component {
protected:
    void Awake() override;
};
