#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/FontCache.h"
#include "engine/render/IRenderer.h"
#include "engine/render/PixelPlane.h"
#include "engine/render/PixelRect.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// The drawing shared by both back ends: a frame of XRGB pixels in memory that
// the Rasterizer draws fills, sprites and text into, clipped to what shows.
// SDL's software renderer on the same frame draws what is left: fans (radial
// fills) and four-cornered shapes that are not parallelograms. The window
// back end shows the frame, so both back ends have the same pixels.
// Without a frame (creation failed) every call is a no-op.
//
// Between BeginFrame and EndFrame draw calls are recorded and only run at the
// end of the frame; a frame that makes exactly the calls of the one before
// (same order, shapes, colours, texts and textures) is not drawn again, since
// its pixels are the ones already there. A frame where little changed has
// only the rects around the calls that changed drawn again, each change its
// own rect (merged where they overlap). A frame that changes all over but
// begins with the calls of the frames before (a scene under a fading cover or
// a popup's dimming) starts from a copy of what those calls drew, kept from an
// earlier frame, instead of drawing them again; calls under an opaque cover of
// everything drawn are not drawn at all. Calls outside a frame draw at once.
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
    // What the last frame drew, in output pixels: nothing for a kept frame.
    const std::vector<PixelRect>& Drawn() const { return drawn; }

protected:
    SdlRenderer() : fonts(std::make_unique<FontCache>()) {}
    // Starts a fresh frame of this size, with fresh caches; false (logged) when SDL cannot make it.
    bool Attach(int width, int height);
    // Drops the caches (their textures belong to the SDL renderer), the renderer and the frame.
    void Release();
    // Draws the recorded frame, unless it repeats the one on the output. Back ends call it first in EndFrame.
    void Submit();
    SDL_Surface* Frame() const { return frame; }

private:
    // Records the call during a frame (true), or notes that the output was drawn on outside one.
    bool Defer(DrawCommand&& command);
    void Run(const DrawCommand& command);
    bool SameAsKept() const;
    // How many calls this frame begins with that the kept one began with too.
    size_t CommonPrefix() const;
    // Where this frame differs from the kept one, as separate rects; nullopt: everywhere.
    std::optional<std::vector<PixelRect>> ChangedRegions(size_t prefix);
    // Fills what this frame draws with the clear colour.
    void ClearDrawn();
    // Keeps the whole output as the pixels of the first `length` calls.
    void KeepBase(size_t length);
    // Puts the kept pixels back and the clips their calls leave pushed; the calls they stand for.
    size_t RestoreBase();
    // Pushes the clips the first `count` calls leave pushed, without drawing them.
    void ReplayClips(size_t count);
    // The last call that paints every pixel this frame draws with an opaque
    // colour or picture: the calls before it are hidden. 0 when there is none.
    size_t Hidden();
    // The pixels a call may touch; nullopt when it has effects beyond its own (a pop of a clip).
    std::optional<PixelRect> PixelBoundsOf(const DrawCommand& command);
    // Where a line of text lands inside `local`, in the units of `local`; empty without a font.
    std::optional<Rect> PlaceText(std::string_view text, const TextStyle& style, const Rect& local, float pixelsPerUnit,
                                  TextureRef* line);

    struct Clip {
        PixelRect Bounds;
        bool Hole; // pushed by PushClipOut
    };
    PixelRect ClipBounds(const Quad& quad) const;
    PixelRect Output() const;
    PixelTarget Target() const;
    // Works out what the clips (and the frame's changed regions) leave drawable.
    void ApplyClip();
    bool Visible(const PixelRect& bounds) const;
    void FillQuadOnce(const Quad& quad, Color color);
    void DrawTextureQuadOnce(const TextureRef& texture, const Rect& source, const Quad& quad, Color tint);
    // SDL's triangles, once per drawable part, run at once so later draws land on top.
    void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts; // fonts do not depend on the renderer and survive Release
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    std::vector<Clip> clips;
    std::vector<PixelRect> open;    // what the clips leave drawable, disjoint
    std::vector<PixelRect> regions; // during a partial redraw, the parts it is limited to
    std::string measured;           // scratch for SDL_ttf, which wants terminated strings

    bool recording = false;
    std::vector<DrawCommand> commands; // this frame's calls
    std::vector<DrawCommand> previous; // the calls of what the output shows, when `kept`
    Color frameClear;
    Color previousClear;
    bool kept = false;
    size_t keptFrames = 0;
    size_t partialFrames = 0;
    std::vector<PixelRect> drawn;

    // The output as drawn by the first `Length` calls of a frame over its clear colour.
    struct Base {
        std::vector<uint32_t> Pixels; // rows of the output's width
        size_t Length = 0;             // 0: none kept
        Color Clear;
    };
    Base base;
    size_t lastWholePrefix = 0; // the unchanged start of the last frame drawn whole
};

} // namespace engine
