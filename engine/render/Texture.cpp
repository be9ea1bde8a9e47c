#include "engine/render/Texture.h"

#include "engine/render/TintCache.h"

#include <SDL.h>

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
} // namespace

Texture::Texture(SDL_Texture* native, int width, int height, bool opaque, std::unique_ptr<TintCache> tints)
    : native(native), id(nextId++), width(width), height(height), opaque(opaque), tints(std::move(tints)) {}

bool Texture::HasNoTransparency(const SDL_Surface* argb) {
    for (int row = 0; row < argb->h; ++row) {
        const Uint32* pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((pixel[x] >> 24) != 0xff) return false;
    }
    return true;
}

Texture::~Texture() {
    tints.reset();
    if (native) SDL_DestroyTexture(native);
}

SDL_Texture* Texture::Tinted(SDL_Renderer* renderer, uint32_t tint) {
    return tints ? tints->Get(renderer, tint) : nullptr;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, TintCopies copies) {
    if (!renderer || !surface) return nullptr;
    // SDL blends ARGB onto the XRGB output with its fastest blitter; other
    // channel orders take a slower generic path.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, argb);
    if (!native) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    // Blending a pixel without transparency gives the pixel itself; copying it is much faster.
    bool opaque = HasNoTransparency(argb);
    SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    std::unique_ptr<TintCache> tints;
    if (copies == TintCopies::Keep) tints = std::make_unique<TintCache>(argb, opaque);
    else SDL_FreeSurface(argb);
    return std::make_shared<Texture>(native, surface->w, surface->h, opaque, std::move(tints));
}

} // namespace engine
