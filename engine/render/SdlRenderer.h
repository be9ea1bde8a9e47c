#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/FontCache.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;

namespace engine {

// The drawing shared by both back ends, on SDL's 2D renderer. Turned, skewed
// and mirrored shapes go through SDL_RenderGeometry; upright ones through
// SDL's rect fill and copy, which the software renderer does far faster.
// Without a native renderer (creation failed) every call is a no-op.
//
// Between BeginFrame and EndFrame draw calls are recorded and only run at the
// end of the frame; a frame that makes exactly the calls of the one before
// (same order, shapes, colours, texts and textures) is not drawn again, since
// its pixels are the ones already there. A screen where nothing moves then
// costs its scene walk, not a redraw; one where little changed has only the
// rect around the changed calls drawn again. Calls outside a frame draw at once.
class SdlRenderer : public IRenderer {
public:
    ~SdlRenderer() override;

    PixelSize OutputSize() const override;
    void BeginFrame(Color clear) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawTextureQuad(const TextureRef& texture, const Rect& source, const Quad& quad, Color tint) override;
    void DrawFan(const TextureRef& texture, std::span<const Vertex> fan, Color tint) override;
    void PushClip(const Quad& quad) override;
    void PushClipOut(const Quad& hole) override;
    void PopClip() override;
    TextureRef LoadTexture(const std::string& path, int width = 0, int height = 0) override;
    TextureRef TextureFromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner) override;
    void DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                  float pixelsPerUnit = 1) override;
    Vector2 MeasureText(std::string_view text, FontWeight weight, int pixelSize) override;
    float Width(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize) override;
    FontMetrics Metrics(FontWeight weight, FontSlant slant, int pixelSize) override;
    PixelBuffer ReadPixels() override;

    bool IsReady() const { return renderer != nullptr; }
    SDL_Renderer* Native() const { return renderer; }
    TextureCache* Textures() { return textures.get(); }
    FontCache& Fonts() { return *fonts; }
    // Looks for the font files in these folders instead of the default ones.
    void SetFontFolders(std::vector<std::string> folders);
    // Has the next frame drawn in full even if it repeats this one (the output was drawn over).
    void Invalidate() { kept = false; }
    // Frames that were the same as the one before and not drawn again.
    size_t KeptFrames() const { return keptFrames; }
    // Frames of which only a part was drawn again.
    size_t PartialFrames() const { return partialFrames; }

protected:
    SdlRenderer() : fonts(std::make_unique<FontCache>()) {}
    // Takes ownership of `native` and starts fresh caches for it.
    void Attach(SDL_Renderer* native);
    // Drops the caches (their textures belong to the native renderer) and destroys it.
    void Release();
    // Draws the recorded frame, unless it repeats the one on the output. Back ends call it first in EndFrame.
    void Submit();

private:
    // Records the call during a frame (true), or notes that the output was drawn on outside one.
    bool Defer(DrawCommand&& command);
    void Run(const DrawCommand& command);
    bool SameAsKept() const;
    // Where this frame differs from the kept one, in output pixels (y-down); nullopt: everywhere.
    std::optional<Rect> ChangedRegion();
    std::optional<Rect> PixelBoundsOf(const DrawCommand& command);
    // Where a line of text lands inside `local`, in the units of `local`; empty without a font.
    std::optional<Rect> PlaceText(std::string_view text, const TextStyle& style, const Rect& local, float pixelsPerUnit,
                                  TextureRef* line);

    struct Clip {
        Rect Bounds; // in whole output pixels, y-down
        bool Hole;   // pushed by PushClipOut
    };
    Rect PixelBounds(const Quad& quad) const;
    void ApplyClip();
    // Runs a draw call once per part of the screen the clips leave open, when holes cut it up.
    template <class Draw>
    void Clipped(Draw&& draw);
    void FillQuadOnce(const Quad& quad, Color color);
    void DrawTextureQuadOnce(const TextureRef& texture, const Rect& source, const Quad& quad, Color tint);

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts; // fonts do not depend on the renderer and survive Release
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    std::vector<Clip> clips;
    std::vector<Rect> open; // what the clips leave drawable, when there are holes
    bool holes = false;
    int outputHeight = 0;   // for the flip to SDL's y-down; read at the start of each frame
    std::string measured;   // scratch for SDL_ttf, which wants terminated strings

    bool recording = false;
    std::vector<DrawCommand> frame;    // this frame's calls
    std::vector<DrawCommand> previous; // the calls of what the output shows, when `kept`
    Color frameClear;
    Color previousClear;
    bool kept = false;
    size_t keptFrames = 0;
    size_t partialFrames = 0;
    std::optional<Rect> region; // the part of the output a partial redraw is limited to
};

} // namespace engine
