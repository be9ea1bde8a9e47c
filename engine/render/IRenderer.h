#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Quad.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureRef.h"

#include <string>
#include <string_view>

namespace engine {

// What the game draws with. World space is y-up in pixels with (0, 0) at the
// lower-left corner of the output; back ends flip to their own convention.
// Colours are not premultiplied; everything is alpha blended.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual PixelSize OutputSize() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Presents the frame where there is something to present to.
    virtual void EndFrame() = 0;

    virtual void FillQuad(const Quad& quad, Color color) = 0;
    // `source` is in texture pixels, y-up from the texture's lower-left
    // corner; an empty source means the whole texture. An empty texture draws nothing.
    virtual void DrawTextureQuad(const TextureRef& texture, const Rect& source, const Quad& quad, Color tint) = 0;

    void FillRect(const Matrix2D& world, const Rect& local, Color color) { FillQuad(Quad::FromRect(world, local), color); }
    void DrawTexture(const TextureRef& texture, const Rect& source, const Matrix2D& world, const Rect& local, Color tint) {
        DrawTextureQuad(texture, source, Quad::FromRect(world, local), tint);
    }

    // Clips to the screen-aligned bounds of the quad, inside the current clip.
    virtual void PushClip(const Quad& quad) = 0;
    virtual void PopClip() = 0;

    // Loads a sprite by file path. SVG files are rasterised to fit width x height
    // pixels, keeping their aspect (0 x 0 keeps the document's own size); other
    // images keep their size.
    virtual TextureRef LoadTexture(const std::string& path, int width = 0, int height = 0) = 0;

    // Draws one line of UTF-8 text aligned inside `local`. `pixelsPerUnit` is how
    // many output pixels one unit of the rect's space covers, so the glyphs are
    // rasterised at the size they appear.
    virtual void DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                          float pixelsPerUnit = 1) = 0;
    // Size in pixels of one line of text at a font size in pixels.
    virtual Vector2 MeasureText(std::string_view text, FontWeight weight, int pixelSize) = 0;

    // The current frame as RGBA rows from the top.
    virtual PixelBuffer ReadPixels() = 0;
    // Writes the current frame to a PNG file; logs and returns false on failure.
    bool SavePng(const std::string& path);
};

} // namespace engine
