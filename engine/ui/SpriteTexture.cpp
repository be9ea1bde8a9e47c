/*
 * Hands back the kept texture while it still serves, and otherwise asks the renderer for one, from
 * pixels or from a file.
 */
#include "engine/ui/SpriteTexture.h"

#include "engine/render/IRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

TextureRef SpriteTexture::Get(IRenderer& renderer, const Sprite& sprite, PixelSize pixels) {
    if (sprite.Empty()) return {};
    // The sprite itself is not compared, so the owner must call Reset when it changes.
    if (texture && source == &renderer && (sprite.Pixels() || pixels == size)) return texture;
    source = &renderer;
    size = pixels;
    if (sprite.Pixels()) texture = renderer.TextureFromPixels(*sprite.Pixels(), sprite.Pixels());
    else texture = renderer.LoadTexture(sprite.Path(), pixels.Width, pixels.Height);
    return texture;
}

} // namespace engine
