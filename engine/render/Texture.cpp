#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::~Texture() {
    if (native) SDL_DestroyTexture(native);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, surface);
    if (!native) return nullptr;
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Sprites drawn scaled (tweens, resized windows) look much better filtered.
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(native, surface->w, surface->h);
}

} // namespace engine
