/*
 * Counts live contexts in `users`, so the libraries start with the first and stop with the last. A
 * failed start is kept in `startError` and passed to nested contexts instead of being tried again.
 */
#include "engine/render/SdlContext.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

namespace {
int users = 0;
std::string startError;
} // namespace

SdlContext::SdlContext() {
    if (users++ > 0) {
        error = startError;
        return;
    }
    if (SDL_Init(0) != 0) startError = std::string("SDL: ") + SDL_GetError();
    else if (TTF_Init() != 0) startError = std::string("SDL_ttf: ") + TTF_GetError();
    else if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) startError = std::string("SDL_image: ") + IMG_GetError();
    error = startError;
    if (!error.empty()) Log::Error("[SdlContext] Init: " + error);
}

SdlContext::~SdlContext() {
    if (--users > 0) return;
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    // The next first context must not inherit an old failure.
    startError.clear();
}

} // namespace engine
