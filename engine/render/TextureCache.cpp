#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace engine {

bool TextureCache::IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

TextureRef TextureCache::Load(const std::string& path, int width, int height) {
    bool svg = IsSvg(path);
    // Bitmaps have one size whatever is asked for.
    if (!svg) width = height = 0;
    std::string key = path + '|' + std::to_string(std::max(width, 0)) + 'x' + std::to_string(std::max(height, 0));
    auto found = textures.find(key);
    if (found == textures.end()) found = textures.emplace(key, LoadFile(path, width, height)).first;
    return TextureRef(found->second);
}

std::shared_ptr<Texture> TextureCache::LoadFile(const std::string& path, int width, int height) const {
    SDL_Surface* surface = nullptr;
    if (IsSvg(path)) {
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(file, std::max(width, 0), std::max(height, 0));
            SDL_RWclose(file);
        }
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        Log::Error("[TextureCache] Load: cannot read sprite '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    auto texture = Texture::FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) Log::Error("[TextureCache] Load: cannot upload sprite '" + path + "': " + SDL_GetError());
    return texture;
}

} // namespace engine
