#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TintCache;

enum class TintCopies { None, Keep };

// A texture on one SDL renderer. Owned by that renderer's caches; everyone
// else holds a TextureRef, because the renderer may drop it (window resize,
// text cache eviction).
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height, bool opaque, std::unique_ptr<TintCache> tints);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (with the SDL error set) when the surface cannot be uploaded. With
    // TintCopies::Keep the pixels are kept to bake tinted copies from.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, TintCopies tints);

    SDL_Texture* Native() const { return native; }
    // Unique for the life of the process, unlike the address.
    uint64_t Id() const { return id; }
    int Width() const { return width; }
    int Height() const { return height; }
    // No pixel has any transparency: drawn as a plain copy, without blending.
    bool IsOpaque() const { return opaque; }
    // A copy with this RGBA tint baked in, or null when the tint has to be modulated.
    SDL_Texture* Tinted(SDL_Renderer* renderer, uint32_t tint);

private:
    static bool HasNoTransparency(const SDL_Surface* argb);

    SDL_Texture* native;
    uint64_t id;
    int width;
    int height;
    bool opaque;
    std::unique_ptr<TintCache> tints;
};

} // namespace engine
