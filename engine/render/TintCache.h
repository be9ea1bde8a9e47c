#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Tinted copies of one texture. SDL's software blitter is several times slower
// when it has to modulate colour or alpha, so a tint that keeps being asked
// for (a greyed-out button, a coloured block) gets a copy with the tint baked
// in. A tint asked for once (a frame of a fade) gets none: the caller modulates.
class TintCache {
public:
    // Takes ownership of `pixels`, an ARGB8888 surface.
    TintCache(SDL_Surface* pixels, bool opaque) : pixels(pixels), opaque(opaque) {}
    ~TintCache();
    TintCache(const TintCache&) = delete;
    TintCache& operator=(const TintCache&) = delete;

    // The tinted copy, or null when the caller should modulate. `tint` is RGBA, 8 bits each.
    SDL_Texture* Get(SDL_Renderer* renderer, uint32_t tint);

    static constexpr size_t MaxCopies = 4;

private:
    struct Copy {
        uint32_t Tint;
        SDL_Texture* Native;
    };
    SDL_Texture* Bake(SDL_Renderer* renderer, uint32_t tint) const;

    SDL_Surface* pixels;
    bool opaque;
    std::vector<Copy> copies; // most recently used first
    std::array<uint32_t, 8> seen{}; // tints asked for lately without a copy
    size_t nextSeen = 0;
};

} // namespace engine
