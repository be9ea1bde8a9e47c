/*
 * Writes the current frame to a PNG by way of a temporary file, so that a failed write leaves the
 * file already at the target as it was.
 */
#include "engine/render/IRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>
#include <filesystem>

namespace engine {

bool IRenderer::SavePng(const std::string& path) {
    PixelBuffer frame = ReadPixels();
    if (frame.Empty()) {
        Log::Error("[IRenderer] SavePng: no frame to write to " + path);
        return false;
    }
    // The surface borrows the frame's memory instead of copying it, so `frame` must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.Rgba.data(), frame.Width, frame.Height, 32,
                                                              frame.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("[IRenderer] SavePng: " + path + ": " + SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string temporary = path + ".tmp";
    bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code error;
    if (written) std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        Log::Error("[IRenderer] SavePng: cannot write " + path + ": " + (written ? error.message() : SDL_GetError()));
        // Reusing `error` is fine here, as its message has already been logged.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
