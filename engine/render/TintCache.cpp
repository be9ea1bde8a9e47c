/*
 * Hands out tinted SDL textures of one surface. Get looks through the finished copies, then
 * through a ring of recent tints, and bakes only a tint found in that ring. The returned texture
 * stays owned by the cache, and a later Get that bakes may destroy it.
 */
#include "engine/render/TintCache.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

TintCache::~TintCache() {
    for (const Copy& copy : copies) SDL_DestroyTexture(copy.Native);
    SDL_FreeSurface(pixels);
}

SDL_Texture* TintCache::Get(SDL_Renderer* renderer, uint32_t tint) {
    auto found = std::find_if(copies.begin(), copies.end(), [&](const Copy& c) { return c.Tint == tint; });
    if (found != copies.end()) {
        // Moves the hit to the front and keeps the rest in order: A B C with C found becomes C A
        // B.
        std::rotate(copies.begin(), found, found + 1);
        return copies.front().Native;
    }
    // Bake on the second request, so a fade does not bake a copy every frame.
    auto asked = std::find(seen.begin(), seen.end(), tint);
    // Zero marks a free slot in the ring, so a tint of 0 can never count as seen and is always
    // left to the caller.
    if (asked == seen.end() || tint == 0) {
        seen[nextSeen] = tint;
        nextSeen = (nextSeen + 1) % seen.size();
        return nullptr;
    }
    *asked = 0;
    SDL_Texture* baked = Bake(renderer, tint);
    if (!baked) return nullptr;
    // Baking comes before eviction, so a failed bake costs no existing copy.
    if (copies.size() == MaxCopies) {
        SDL_DestroyTexture(copies.back().Native);
        copies.pop_back();
    }
    copies.insert(copies.begin(), {tint, baked});
    return baked;
}

SDL_Texture* TintCache::Bake(SDL_Renderer* renderer, uint32_t tint) const {
    SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, pixels->w, pixels->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!tinted) return nullptr;
    const Uint32 r = tint >> 24, g = (tint >> 16) & 0xff, b = (tint >> 8) & 0xff, a = tint & 0xff;
    for (int row = 0; row < pixels->h; ++row) {
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + row * pixels->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + row * tinted->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            // Each channel is scaled by its tint share: 200 with a tint of 128 gives 200 * 128 /
            // 255 = 100.
            Uint32 p = from[x];
            // Truncating like SDL's own modulation, so a baked tint and a modulated one match.
            to[x] = (((p >> 24) * a / 255) << 24) | ((((p >> 16) & 0xff) * r / 255) << 16) |
                    ((((p >> 8) & 0xff) * g / 255) << 8) | ((p & 0xff) * b / 255);
        }
    }
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, tinted);
    SDL_FreeSurface(tinted);
    // Blending can be off only when every resulting alpha is 255, which takes an opaque source and
    // a full tint alpha.
    if (native) SDL_SetTextureBlendMode(native, opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return native;
}

} // namespace engine
