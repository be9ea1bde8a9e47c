#pragma once

#include "engine/core/Math.h"

namespace engine {

class IRenderer;

// What a drawing component gets for its object. Children start from a copy
// of their parent's context, so whatever a component changes in it (alpha)
// carries down the subtree.
struct RenderContext {
    IRenderer& Renderer;
    Matrix2D World;
    float Alpha = 1;
    // Output pixels per unit of the nearest canvas (its scale), 1 outside canvases;
    // sprites and text are rasterised at their size times this.
    float CanvasScale = 1;
};

} // namespace engine
