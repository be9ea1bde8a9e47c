#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A weak reference to a cached texture. Empty when loading failed; reads as
// empty once the owning cache has dropped the texture.
class TextureRef {
public:
    TextureRef() = default;
    explicit TextureRef(std::weak_ptr<Texture> texture) : texture(std::move(texture)) {}

    std::shared_ptr<Texture> Lock() const { return texture.lock(); }
    bool IsValid() const { return !texture.expired(); }
    explicit operator bool() const { return IsValid(); }
    int Width() const {
        auto t = Lock();
        return t ? t->Width() : 0;
    }
    int Height() const {
        auto t = Lock();
        return t ? t->Height() : 0;
    }
    bool operator==(const TextureRef& other) const { return Lock() == other.Lock(); }

private:
    std::weak_ptr<Texture> texture;
};

} // namespace engine
