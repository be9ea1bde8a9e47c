#pragma once

#include "engine/render/PixelPlane.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture one renderer draws: ARGB pixels the rasteriser reads directly,
// and, made on first need, an SDL texture of them for SDL's own triangle
// drawing. Owned by that renderer's caches; everyone else holds a TextureRef,
// because the renderer may drop it (window resize, text cache eviction).
class Texture {
public:
    // Takes ownership of `argb`, an ARGB8888 surface.
    Texture(SDL_Renderer* renderer, SDL_Surface* argb);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A copy of the surface's pixels; null (with the SDL error set) when it cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // Takes the surface over (freed here whatever happens), converted unless it is ARGB8888 already.
    static std::shared_ptr<Texture> Adopt(SDL_Renderer* renderer, SDL_Surface* surface);

    // Unique for the life of the process, unlike the address.
    uint64_t Id() const { return id; }
    int Width() const { return width; }
    int Height() const { return height; }
    // No pixel has any transparency: drawn as a plain copy, without blending.
    bool IsOpaque() const { return opaque; }
    PixelSource Pixels() const;
    // The SDL texture of the pixels, alpha blended; null when SDL cannot make one.
    SDL_Texture* Native();

private:
    static bool HasNoTransparency(const SDL_Surface* argb);

    SDL_Renderer* renderer;
    SDL_Surface* pixels;
    SDL_Texture* native = nullptr;
    uint64_t id;
    int width;
    int height;
    bool opaque;
};

} // namespace engine
