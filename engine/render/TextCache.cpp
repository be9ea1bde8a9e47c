/*
 * Keeps rendered lines in a list ordered by use, with a hash index holding iterators into it. Get
 * moves a hit to the front; on a miss it renders, stores and trims from the back. List and index
 * must change together. A failed render is stored as null too, so it is not retried until its
 * entry is dropped.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"
#include "engine/render/ColorBytes.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

namespace engine {

size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>()(key.Text);
    // Weight takes bit 0, slant bit 1, size starts at bit 2 and colour at bit 24. Overlaps would
    // cost only collisions, as equality compares the whole key.
    size_t rest = static_cast<size_t>(key.Rgb) << 24 | static_cast<size_t>(key.Size) << 2 |
                  static_cast<size_t>(key.Slant) << 1 | static_cast<size_t>(key.Weight);
    h ^= rest + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextureRef TextCache::Get(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize, Color color) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{std::string(text), weight, slant, pixelSize, ColorBytes::From(color).Rgb()};
    auto found = index.find(key);
    if (found != index.end()) {
        // Splicing relinks the node without copying it, so the iterator in the index stays valid.
        entries.splice(entries.begin(), entries, found->second);
        return TextureRef(found->second->Line);
    }
    auto line = Render(key);
    entries.push_front({key, line});
    index.emplace(std::move(key), entries.begin());
    Trim();
    return TextureRef(line);
}

std::shared_ptr<Texture> TextCache::Render(const Key& key) {
    TTF_Font* font = fonts.Get(key.Weight, key.Slant, key.Size);
    if (!font) return nullptr;
    SDL_Color color{Uint8(key.Rgb >> 16), Uint8((key.Rgb >> 8) & 0xff), Uint8(key.Rgb & 0xff), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.Text.c_str(), color);
    if (!surface) {
        Log::Error("[TextCache] Render: cannot render '" + key.Text + "': " + TTF_GetError());
        return nullptr;
    }
    auto texture = Texture::Adopt(renderer, surface);
    if (!texture) Log::Error("[TextCache] Render: cannot upload '" + key.Text + "': " + SDL_GetError());
    return texture;
}

void TextCache::SetCapacity(size_t value) {
    capacity = value < 1 ? 1 : value;
    Trim();
}

void TextCache::Clear() {
    index.clear();
    entries.clear();
}

void TextCache::Trim() {
    while (entries.size() > capacity) {
        // The index goes first, because the key is read from the entry about to be popped.
        index.erase(entries.back().CacheKey);
        entries.pop_back();
    }
}

} // namespace engine
