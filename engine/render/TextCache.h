#pragma once

#include "engine/core/Math.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureRef.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;

namespace engine {

// Rendered lines of text of one SDL renderer, keyed by text, face, pixel
// size and colour. Alpha is left out: fades modulate the line when it is drawn.
// The least recently used line is dropped once the cache is full.
class TextCache {
public:
    static constexpr size_t DefaultCapacity = 512;

    TextCache(SDL_Renderer* renderer, FontCache& fonts, size_t capacity = DefaultCapacity)
        : renderer(renderer), fonts(fonts), capacity(capacity < 1 ? 1 : capacity) {}

    // Empty for empty text, a missing font or a rendering error.
    TextureRef Get(std::string_view text, FontWeight weight, int pixelSize, Color color = Color::White()) {
        return Get(text, weight, FontSlant::Upright, pixelSize, color);
    }
    TextureRef Get(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize, Color color = Color::White());

    size_t Count() const { return entries.size(); }
    size_t Capacity() const { return capacity; }
    void SetCapacity(size_t value);
    void Clear();

private:
    struct Key {
        std::string Text;
        FontWeight Weight;
        FontSlant Slant;
        int Size;
        uint32_t Rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key CacheKey;
        std::shared_ptr<Texture> Line; // null when it could not be rendered
    };

    std::shared_ptr<Texture> Render(const Key& key);
    void Trim();

    SDL_Renderer* renderer;
    FontCache& fonts;
    size_t capacity;
    std::list<Entry> entries; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

} // namespace engine
