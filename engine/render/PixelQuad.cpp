/*
 * Flips a world quad to y-down pixels and sorts it into the simplest shape that describes it. The
 * exact upright test comes first, then the tolerant test for a turned rectangle; what fails both,
 * flat quads included, stays Skewed.
 */
#include "engine/render/PixelQuad.h"

#include <cmath>

namespace engine {

PixelQuad PixelQuad::From(const Quad& quad, int outputHeight) {
    PixelQuad out;
    SDL_FPoint* p = out.Points;
    for (int i = 0; i < 4; ++i) p[i] = {quad.Corners[i].x, static_cast<float>(outputHeight) - quad.Corners[i].y};

    bool upright = p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y && p[3].x > p[0].x &&
                   p[0].y > p[1].y;
    if (upright) {
        // Edges are rounded rather than sizes, so quads sharing an edge still meet: 10.4 to 20.6
        // becomes 10 to 21.
        for (int i = 0; i < 4; ++i) p[i] = {std::round(p[i].x), std::round(p[i].y)};
        out.Kind = Shape::Upright;
        out.Bounds = {p[1].x, p[1].y, p[3].x - p[1].x, p[0].y - p[1].y};
        return out;
    }

    // The quad's own x and y axes on screen; y points up the quad, so up the screen when unturned.
    float ax = p[3].x - p[0].x, ay = p[3].y - p[0].y;
    float bx = p[1].x - p[0].x, by = p[1].y - p[0].y;
    float width = std::hypot(ax, ay), height = std::hypot(bx, by);
    bool parallel = std::abs((p[2].x - p[1].x) - ax) < 0.01f && std::abs((p[2].y - p[1].y) - ay) < 0.01f;
    // The dot product is scaled by both lengths, so the tolerance is on the angle whatever the
    // size.
    bool square = std::abs(ax * bx + ay * by) <= 1e-3f * width * height;
    if (width <= 0 || height <= 0 || !parallel || !square) return out;

    out.Kind = Shape::Turned;
    // With y down, an unmirrored quad gives a negative cross product: (1, 0) and (0, -1) give -1.
    out.Mirrored = ax * by - ay * bx > 0;
    out.Angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
    float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    out.Bounds = {cx - width / 2, cy - height / 2, width, height};
    return out;
}

} // namespace engine
