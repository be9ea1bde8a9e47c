#pragma once

#include "engine/core/Math.h"
#include "engine/render/ITextMeasurer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Quad.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureRef.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What the game draws with. World space is y-up in pixels with (0, 0) at the
// lower-left corner of the output; back ends flip to their own convention.
// Colours are not premultiplied; everything is alpha blended. It measures
// text with the fonts it draws with, so layouts match what is drawn.
class IRenderer : public ITextMeasurer {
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

    // A polygon as a fan of triangles around its first vertex (so any polygon
    // that vertex sees all of), textured, or filled with the tint when the
    // texture is empty.
    virtual void DrawFan(const TextureRef& texture, std::span<const Vertex> fan, Color tint) = 0;

    void FillRect(const Matrix2D& world, const Rect& local, Color color) { FillQuad(Quad::FromRect(world, local), color); }
    void DrawTexture(const TextureRef& texture, const Rect& source, const Matrix2D& world, const Rect& local, Color tint) {
        DrawTextureQuad(texture, source, Quad::FromRect(world, local), tint);
    }

    // Clips to the screen-aligned bounds of the quad, inside the current clip.
    virtual void PushClip(const Quad& quad) = 0;
    // Keeps drawing out of the screen-aligned bounds of the quad (a hole in
    // what the current clip allows) until popped.
    virtual void PushClipOut(const Quad& hole) = 0;
    // Undoes the last PushClip or PushClipOut.
    virtual void PopClip() = 0;

    // Loads a sprite by file path. SVG files are rasterised to fit width x height
    // pixels, keeping their aspect (0 x 0 keeps the document's own size); other
    // images keep their size.
    virtual TextureRef LoadTexture(const std::string& path, int width = 0, int height = 0) = 0;
    // A texture of RGBA pixels (rows from the top) that the renderer keeps while
    // `owner` lives, made once per owner: an owner's pixels must not change.
    virtual TextureRef TextureFromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner) = 0;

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
