#pragma once

#include "engine/render/FontCache.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

// The drawing shared by both back ends, on SDL's 2D renderer. Turned, skewed
// and mirrored shapes go through SDL_RenderGeometry; upright ones through
// SDL's rect fill and copy, which the software renderer does far faster.
// Without a native renderer (creation failed) every call is a no-op.
class SdlRenderer : public IRenderer {
public:
    ~SdlRenderer() override;

    PixelSize OutputSize() const override;
    void BeginFrame(Color clear) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawTextureQuad(const TextureRef& texture, const Rect& source, const Quad& quad, Color tint) override;
    void PushClip(const Quad& quad) override;
    void PopClip() override;
    TextureRef LoadTexture(const std::string& path, int width = 0, int height = 0) override;
    void DrawText(std::string_view text, const TextStyle& style, const Matrix2D& world, const Rect& local,
                  float pixelsPerUnit = 1) override;
    Vector2 MeasureText(std::string_view text, FontWeight weight, int pixelSize) override;
    PixelBuffer ReadPixels() override;

    bool IsReady() const { return renderer != nullptr; }
    SDL_Renderer* Native() const { return renderer; }
    TextureCache* Textures() { return textures.get(); }
    FontCache& Fonts() { return *fonts; }
    // Looks for the font files in these folders instead of the default ones.
    void SetFontFolders(std::vector<std::string> folders);

protected:
    SdlRenderer() : fonts(std::make_unique<FontCache>()) {}
    // Takes ownership of `native` and starts fresh caches for it.
    void Attach(SDL_Renderer* native);
    // Drops the caches (their textures belong to the native renderer) and destroys it.
    void Release();

private:
    void ApplyClip();

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FontCache> fonts; // fonts do not depend on the renderer and survive Release
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    std::vector<Rect> clips; // in whole output pixels, y-down
    int outputHeight = 0;   // for the flip to SDL's y-down; read at the start of each frame
};

} // namespace engine
