#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureRef.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;

namespace engine {

// Sprites of one SDL renderer, loaded once per path (and per size for SVG).
// A file that cannot be read is logged once and remembered as empty, so a
// broken sprite drawn every frame neither crashes nor floods the log.
//
// Pictures made at run time (downloads) are kept per owner instead, for as
// long as the owner lives, and let go at the first call after it is gone.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}

    TextureRef Load(const std::string& path, int width = 0, int height = 0);
    TextureRef FromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner);
    // Lets go of textures whose owners are gone.
    void Sweep();
    size_t Count() const { return textures.size(); }
    size_t PixelTextureCount() const { return owned.size(); }
    void Clear() {
        textures.clear();
        owned.clear();
    }

    static bool IsSvg(const std::string& path);

private:
    std::shared_ptr<Texture> LoadFile(const std::string& path, int width, int height) const;

    struct Owned {
        std::weak_ptr<const void> Owner;
        std::shared_ptr<Texture> Made; // null when it could not be made
    };

    SDL_Renderer* renderer;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures; // null for a failed load
    std::vector<Owned> owned;
};

} // namespace engine
