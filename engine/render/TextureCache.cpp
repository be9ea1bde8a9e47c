/*
 * Holds two sets of textures: files keyed by path and size, and run-time pictures keyed by their
 * owner. A miss produces an SDL surface, which Texture turns into a picture; the cache keeps the
 * shared pointer and callers get weak references. A failed load or upload is stored as null, so it
 * is not repeated for the same key or owner.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/render/SvgRaster.h"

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
    // For example "a.svg|96x48". Negative sizes count as 0, and bitmaps end in "|0x0".
    std::string key = path + '|' + std::to_string(std::max(width, 0)) + 'x' + std::to_string(std::max(height, 0));
    auto found = textures.find(key);
    if (found == textures.end()) found = textures.emplace(key, LoadFile(path, width, height)).first;
    return TextureRef(found->second);
}

TextureRef TextureCache::FromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner) {
    // Two weak pointers share an owner when neither orders before the other. This compares control
    // blocks, so it needs no live object.
    auto same = [&](const Owned& o) { return !o.Owner.owner_before(owner) && !owner.owner_before(o.Owner); };
    if (auto found = std::find_if(owned.begin(), owned.end(), same); found != owned.end()) return TextureRef(found->Made);
    Sweep();
    // A 10 x 10 picture needs 400 bytes. Refusals here are not stored, so a later call can still
    // succeed.
    if (owner.expired() || pixels.Empty() || pixels.Rgba.size() < static_cast<size_t>(pixels.Width) * pixels.Height * 4) return {};
    // SDL only reads the pixels while uploading them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                              pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
    // The surface borrows the caller's bytes, but FromSurface converts into a new one, so nothing
    // made here points into the buffer.
    std::shared_ptr<Texture> made = surface ? Texture::FromSurface(renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!made) Log::Error(std::string("[TextureCache] FromPixels: cannot upload a picture: ") + SDL_GetError());
    owned.push_back({std::move(owner), made});
    return TextureRef(made);
}

void TextureCache::Sweep() {
    std::erase_if(owned, [](const Owned& o) { return o.Owner.expired(); });
}

std::shared_ptr<Texture> TextureCache::LoadFile(const std::string& path, int width, int height) const {
    const bool svg = IsSvg(path);
    SDL_Surface* surface = svg ? SpriteRasterCache::Shared().Take(path, width, height) : nullptr;
    // An SVG is rasterised here only when the shared cache had no surface to give.
    if (!surface) surface = svg ? SvgRaster::Load(path, width, height) : IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("[TextureCache] Load: cannot read sprite '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // Adopt takes the surface over and frees it even on failure, so it must not be freed again
    // here.
    auto texture = Texture::Adopt(renderer, surface);
    if (!texture) Log::Error("[TextureCache] Load: cannot upload sprite '" + path + "': " + SDL_GetError());
    else if (svg) SpriteRasterCache::Shared().Note(path, width, height);
    return texture;
}

} // namespace engine
