/*
 * Shows a frame drawn in memory through an SDL window's surface. Open starts video, creates the
 * window and then the renderer. BeginFrame rebuilds the renderer when the window size changed or
 * it is not ready; EndFrame submits the drawing and copies the drawn rects to the window. The
 * exposed flag forces a full copy until one update succeeds.
 */
#include "engine/render/WindowRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<WindowRenderer> WindowRenderer::Open(const std::string& title, int width, int height,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the object owns the window and the video subsystem, so if CreateRenderer fails its
    // destructor closes both.
    auto renderer = std::make_unique<WindowRenderer>(Key{}, window);
    if (!renderer->CreateRenderer(error)) return nullptr;
    return renderer;
}

WindowRenderer::~WindowRenderer() {
    Release();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t WindowRenderer::WindowId() const { return SDL_GetWindowID(window); }

bool WindowRenderer::CreateRenderer(std::string& error) {
    Release();
    // This size is what BeginFrame compares against; the frame takes the surface's own size, since
    // Present copies only between equal sizes.
    SDL_GetWindowSize(window, &width, &height);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    if (!Attach(shown->w, shown->h)) {
        error = std::string("cannot create a frame: ") + SDL_GetError();
        return false;
    }
    exposed = true;
    return true;
}

void WindowRenderer::BeginFrame(Color clear) {
    // A resized window has a new surface. Starting the renderer over is simplest,
    // and loses little: the sprites and text are rasterised for the old scale anyway.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != width || h != height || !IsReady()) {
        std::string error;
        if (!CreateRenderer(error)) Log::Error("[WindowRenderer] Resize: " + error);
    }
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::EndFrame() {
    Submit();
    if (IsReady()) Present();
}

void WindowRenderer::Present() {
    // The surface is fetched anew each time, because SDL invalidates it when the window is
    // resized.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    SDL_Surface* drawnFrame = Frame();
    // On a mismatch the copy is skipped and exposed keeps its value.
    if (!shown || shown->w != drawnFrame->w || shown->h != drawnFrame->h) return;
    std::vector<SDL_Rect> rects;
    if (exposed) rects.push_back({0, 0, drawnFrame->w, drawnFrame->h});
    else
        for (const PixelRect& r : Drawn()) rects.push_back({r.X, r.Y, r.Width, r.Height});
    if (rects.empty()) return;
    for (SDL_Rect& r : rects) {
        // SDL_BlitSurface writes the clipped result into its destination rect, so a copy keeps the
        // list intact for the update below.
        SDL_Rect to = r;
        SDL_BlitSurface(drawnFrame, &r, shown, &to);
    }
    // The flag is cleared only on success, so a failed full copy is done in full again.
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0) exposed = false;
}

} // namespace engine
