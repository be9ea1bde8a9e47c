#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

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

} // namespace

SDL_Surface* SvgRaster::Load(const std::string& path, int width, int height) {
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
    // In the channel order textures keep, so whoever made it, the renderer need not copy it again.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = argb;
    }
    return surface;
}

} // namespace engine
