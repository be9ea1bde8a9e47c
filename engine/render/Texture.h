#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

#include <memory>

namespace engine {

// A texture on one SDL renderer. Owned by that renderer's caches; everyone
// else holds a TextureRef, because the renderer may drop it (window resize,
// text cache eviction).
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height) : native(native), width(width), height(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null (with the SDL error left set) when the surface cannot be uploaded.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* Native() const { return native; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    SDL_Texture* native;
    int width;
    int height;
};

} // namespace engine
