#pragma once

#include "engine/render/Quad.h"

#include <SDL_rect.h>

namespace engine {

// A world quad in SDL's y-down output pixels, sorted by how SDL's software
// renderer can draw it. Its rect fill and copy are many times faster than
// triangles, and a copy can be turned (SDL_RenderCopyEx), so only skewed quads
// need SDL_RenderGeometry.
struct PixelQuad {
    enum class Shape {
        Upright, // screen-aligned and unmirrored: Bounds is the rect, snapped to whole pixels
        Turned,  // any other rectangle: Bounds unturned around its centre, turned clockwise by Angle
        Skewed,  // anything else: only Points apply
    };

    SDL_FPoint Points[4]; // in the order of Quad's corners
    Shape Kind = Shape::Skewed;
    SDL_FRect Bounds{};
    double Angle = 0;
    bool Mirrored = false; // Turned: flipped vertically before turning

    static PixelQuad From(const Quad& quad, int outputHeight);
};

} // namespace engine
