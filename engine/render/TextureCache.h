#pragma once

#include "engine/render/TextureRef.h"

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;

namespace engine {

// Sprites of one SDL renderer, loaded once per path (and per size for SVG).
// A file that cannot be read is logged once and remembered as empty, so a
// broken sprite drawn every frame neither crashes nor floods the log.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}

    TextureRef Load(const std::string& path, int width = 0, int height = 0);
    size_t Count() const { return textures.size(); }
    void Clear() { textures.clear(); }

    static bool IsSvg(const std::string& path);

private:
    std::shared_ptr<Texture> LoadFile(const std::string& path, int width, int height) const;

    SDL_Renderer* renderer;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures; // null for a failed load
};

} // namespace engine
