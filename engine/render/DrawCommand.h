#pragma once

#include "engine/core/Math.h"
#include "engine/render/Quad.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureRef.h"
#include "engine/render/Vertex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One call a frame made to an SDL renderer, kept so the next frame can be
// compared with it: a frame that makes exactly the same calls has exactly the
// same pixels and need not be drawn again.
struct DrawCommand {
    enum class Kind : uint8_t { Fill, Texture, Fan, Text, Clip, ClipOut, PopClip };

    Kind Type = Kind::Fill;
    Quad Shape{};                // fill, texture and clip quads
    Color Tint;                  // fill colour, texture and fan tints
    Rect Source;                 // texture source rect
    TextureRef Image;            // texture and fan
    uint64_t ImageId = 0;        // which texture it was, for the comparison
    std::vector<Vertex> Fan;
    std::string Text;
    TextStyle Style;
    Matrix2D World;
    Rect Local;
    float PixelsPerUnit = 1;

    bool Same(const DrawCommand& o) const;
};

} // namespace engine
