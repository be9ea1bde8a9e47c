/*
 * Draws a sprite as one textured quad centred on its object. Setting a different sprite resets the
 * texture handle, and Draw then asks that handle for a texture at the size the view shows.
 * LocalBounds gives both the raster size and the destination rect, so the two stay in step.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/IRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpriteRenderer::SetSprite(engine::Sprite value) {
    if (value == sprite) return;
    sprite = std::move(value);
    texture.Reset();
}

void SpriteRenderer::SetSprite(std::string path) {
    // The same path is skipped only while the sprite has no pixels of its own; otherwise it is
    // replaced by the file.
    if (path == sprite.Path() && !sprite.Pixels()) return;
    SetSprite(path.empty() ? engine::Sprite() : engine::Sprite::FromFile(std::move(path)));
}

Rect SpriteRenderer::LocalBounds() const {
    Vector2 size = Size;
    if (size.x <= 0 || size.y <= 0) {
        Vector2 native = sprite.NativeSize();
        float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 100;
        size = native / ppu;
    }
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

void SpriteRenderer::Draw(IRenderer& renderer, const Matrix2D& world, const Matrix2D& view, float pixelsPerWorldUnit) {
    if (sprite.Empty() || Color.a <= 0) return;
    Rect bounds = LocalBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return;
    // Rasterised at the size the camera shows it unscaled, so a scale tween stretches one texture.
    Vector2 source = sprite.SourceSize(), native = sprite.NativeSize();
    auto pixels = [](float v) { return static_cast<int>(std::clamp(std::round(v), 1.f, 4096.f)); };
    // A 200-wide sprite shown 2 units wide at 50 pixels per unit gives 2 * 50 / 200 = 0.5, half
    // the source size.
    float kx = native.x > 0 ? bounds.width * pixelsPerWorldUnit / native.x : 1;
    float ky = native.y > 0 ? bounds.height * pixelsPerWorldUnit / native.y : 1;
    TextureRef drawn = texture.Get(renderer, sprite, {pixels(source.x * kx), pixels(source.y * ky)});
    if (!drawn) return;
    Rect region = sprite.Region();
    // The texture can differ in size from the source, so the region is rescaled: at 0.5, x = 40
    // becomes 20.
    float sx = source.x > 0 ? drawn.Width() / source.x : 1, sy = source.y > 0 ? drawn.Height() / source.y : 1;
    Rect from{region.x * sx, region.y * sy, region.width * sx, region.height * sy};
    // The flip applies first, around the object's origin, which is the middle of the centred
    // bounds.
    Matrix2D m = view * world * Matrix2D::Scale({FlipX ? -1.f : 1.f, FlipY ? -1.f : 1.f});
    renderer.DrawTexture(drawn, from, m, bounds, Color);
}

} // namespace engine
