#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureRef.h"

namespace engine {

class IRenderer;
class Sprite;

// The texture a component draws its sprite with, asked for again only when the
// renderer or the pixel size changes (or the cache dropped it). Textures belong
// to the renderer that made them, so the renderer is part of the key.
class SpriteTexture {
public:
    // SVG sprites are rasterised so the whole picture is `pixels` big; bitmaps
    // and pixel sprites come at their own size.
    TextureRef Get(IRenderer& renderer, const Sprite& sprite, PixelSize pixels);
    // For a new sprite.
    void Reset() { texture = {}; }

private:
    TextureRef texture;
    const IRenderer* source = nullptr;
    PixelSize size;
};

} // namespace engine
