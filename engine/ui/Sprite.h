#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/RectOffset.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture to draw: a PNG or SVG file, or pixels in memory (a downloaded
// picture), or a region of one of those (a frame of a sheet). Sizes are in
// native units: one pixel of the file is one unit, which is one reference
// pixel on a canvas. The border is what a sliced image keeps unstretched.
// A sprite is a small value; copies share the pixels.
class Sprite {
public:
    Sprite() = default;

    static Sprite FromFile(std::string path);
    static Sprite FromPixels(PixelBuffer pixels);
    // "panel" is assets/sprites/panel.svg (or .png), with the border listed for
    // it in assets/sprites/sprites.json. Empty, with an error, when there is no such file.
    static Sprite Named(std::string_view name);

    bool Empty() const { return path.empty() && !pixels; }
    const std::string& Path() const { return path; }
    const std::shared_ptr<const PixelBuffer>& Pixels() const { return pixels; }

    // The size of the whole picture; zero when it is unknown (an unreadable file).
    Vector2 SourceSize() const { return sourceSize; }
    // The part drawn, y-up from the picture's lower-left corner: the whole picture unless set.
    Rect Region() const;
    // The size of the region.
    Vector2 NativeSize() const;
    const RectOffset& Border() const { return border; }

    Sprite WithRegion(Rect value) const;
    Sprite WithBorder(RectOffset value) const;

    bool operator==(const Sprite& other) const {
        return path == other.path && pixels == other.pixels && region == other.region && border == other.border;
    }

private:
    std::string path;
    std::shared_ptr<const PixelBuffer> pixels;
    Vector2 sourceSize;
    Rect region; // empty: the whole picture
    RectOffset border;
};

} // namespace engine
