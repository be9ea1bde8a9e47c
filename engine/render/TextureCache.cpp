#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

bool TextureCache::IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

namespace {

bool HasAttribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool named = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        if (named && tag.substr(at + name.size()).starts_with('=')) return true;
    }
    return false;
}

// SDL_image leaks the parsed document of an SVG without a size, so such files
// are refused before it sees them. Sprites must declare their size anyway:
// they are rasterised keeping its aspect.
bool DeclaresSize(std::string_view document) {
    size_t start = document.find("<svg");
    if (start == std::string_view::npos) return false;
    std::string_view tag = document.substr(start, document.find('>', start) - start);
    return (HasAttribute(tag, "width") && HasAttribute(tag, "height")) || HasAttribute(tag, "viewBox");
}

SDL_Surface* LoadSvg(const std::string& path, int width, int height) {
    size_t length = 0;
    void* data = SDL_LoadFile(path.c_str(), &length);
    if (!data) return nullptr;
    SDL_Surface* surface = nullptr;
    // The rasteriser draws what it can of a broken document; a broken sprite should say so instead.
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(data, length);
    if (!parsed) SDL_SetError("not well-formed XML: %s at byte %d", parsed.description(), static_cast<int>(parsed.offset));
    else if (!DeclaresSize({static_cast<const char*>(data), length})) SDL_SetError("not an SVG document with a size");
    else if (SDL_RWops* memory = SDL_RWFromConstMem(data, static_cast<int>(length))) {
        surface = IMG_LoadSizedSVG_RW(memory, std::max(width, 0), std::max(height, 0));
        SDL_RWclose(memory);
    }
    SDL_free(data);
    return surface;
}

} // namespace

TextureRef TextureCache::Load(const std::string& path, int width, int height) {
    bool svg = IsSvg(path);
    // Bitmaps have one size whatever is asked for.
    if (!svg) width = height = 0;
    std::string key = path + '|' + std::to_string(std::max(width, 0)) + 'x' + std::to_string(std::max(height, 0));
    auto found = textures.find(key);
    if (found == textures.end()) found = textures.emplace(key, LoadFile(path, width, height)).first;
    return TextureRef(found->second);
}

TextureRef TextureCache::FromPixels(const PixelBuffer& pixels, std::weak_ptr<const void> owner) {
    auto same = [&](const Owned& o) { return !o.Owner.owner_before(owner) && !owner.owner_before(o.Owner); };
    if (auto found = std::find_if(owned.begin(), owned.end(), same); found != owned.end()) return TextureRef(found->Made);
    Sweep();
    if (owner.expired() || pixels.Empty() || pixels.Rgba.size() < static_cast<size_t>(pixels.Width) * pixels.Height * 4) return {};
    // SDL only reads the pixels while uploading them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                              pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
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
    SDL_Surface* surface = IsSvg(path) ? LoadSvg(path, width, height) : IMG_Load(path.c_str());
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
