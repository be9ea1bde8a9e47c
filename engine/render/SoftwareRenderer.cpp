#include "engine/render/SoftwareRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height) { Create(width, height); }

SoftwareRenderer::~SoftwareRenderer() {
    Release();
    if (surface) SDL_FreeSurface(surface);
}

void SoftwareRenderer::Resize(int width, int height) {
    PixelSize size = OutputSize();
    if (IsReady() && size.Width == width && size.Height == height) return;
    Create(width, height);
}

void SoftwareRenderer::Create(int width, int height) {
    Release();
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    // An opaque format like a window's, so both back ends blend to the same pixels.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* native = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!native) {
        Log::Error("[SoftwareRenderer] Create: " + std::to_string(width) + "x" + std::to_string(height) + ": " +
                   SDL_GetError());
        return;
    }
    Attach(native);
}

void SoftwareRenderer::EndFrame() {
    // SDL queues draw calls; run them so the frame is complete when this returns.
    Submit();
    if (IsReady()) SDL_RenderFlush(Native());
}

} // namespace engine
