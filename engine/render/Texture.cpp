/*
 * Wraps one ARGB8888 surface that serves both as raw pixels and as the source of an SDL texture.
 * FromSurface converts into a new surface and hands it to Adopt, which checks format and row
 * length before constructing. The constructor itself checks nothing.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
} // namespace

Texture::Texture(SDL_Renderer* renderer, SDL_Surface* argb)
    : renderer(renderer), pixels(argb), id(nextId++), width(argb->w), height(argb->h),
      opaque(HasNoTransparency(argb)) {}

Texture::~Texture() {
    // SDL_DestroyRenderer frees its textures as well, so this object has to go before its
    // renderer.
    if (native) SDL_DestroyTexture(native);
    SDL_FreeSurface(pixels);
}

bool Texture::HasNoTransparency(const SDL_Surface* argb) {
    for (int row = 0; row < argb->h; ++row) {
        // Rows are stepped by pitch, since a row may be padded beyond its visible pixels.
        const Uint32* pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((pixel[x] >> 24) != 0xff) return false;
    }
    return true;
}

PixelSource Texture::Pixels() const {
    // Pitch is in bytes and the stride in pixels: 400 becomes 100. Adopt refuses rows that do not
    // divide by 4.
    return {static_cast<const uint32_t*>(pixels->pixels), width, height, pixels->pitch / 4, opaque};
}

SDL_Texture* Texture::Native() {
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!native && renderer) {
        native = SDL_CreateTextureFromSurface(renderer, pixels);
        if (native) SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    }
    return native;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    // The rasteriser reads ARGB, the frame's own channel order.
    return Adopt(renderer, SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

std::shared_ptr<Texture> Texture::Adopt(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return nullptr;
    }
    if (argb->pitch % 4 != 0) {
        SDL_SetError("unexpected row length %d", argb->pitch);
        SDL_FreeSurface(argb);
        return nullptr;
    }
    return std::make_shared<Texture>(renderer, argb);
}

} // namespace engine
