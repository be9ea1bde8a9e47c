#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// What a sprite file says of itself without being decoded: an SVG document's
// declared size (width and height, else its view box) or a PNG's header size.
class SpriteFile {
public:
    // In file pixels; zero when the file is missing, of another kind or broken
    // (the texture load that follows logs that). Cached per path.
    static Vector2 NativeSize(const std::string& path);

    static Vector2 SvgSize(std::string_view document);
    static Vector2 PngSize(std::string_view bytes);
};

} // namespace engine
