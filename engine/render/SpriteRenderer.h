#pragma once

#include "engine/render/Renderable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteTexture.h"

#include <string>

namespace engine {

// A sprite in the world (the board, its blocks and effects) rather than on a
// canvas. The scene renderer draws all of them through the main camera before
// any canvas, sorted by layer, then by order, then in tree order. The sprite is
// centred on its object, PixelsPerUnit of its pixels to a world unit unless
// Size says otherwise, and tinted by Color.
class SpriteRenderer : public Renderable {
public:
    engine::Color Color = engine::Color::White();
    int SortingLayer = 0;
    int SortingOrder = 0;
    float PixelsPerUnit = 100;
    // World size; zero takes the sprite's own.
    Vector2 Size{0, 0};
    bool FlipX = false;
    bool FlipY = false;

    const engine::Sprite& GetSprite() const { return sprite; }
    void SetSprite(engine::Sprite value);
    void SetSprite(std::string path);

    // The rect drawn, in the object's space.
    Rect LocalBounds() const;

    // The world pass draws sprites, not the walk of canvases.
    void Render(RenderContext&) override {}
    // `view` maps world units to screen pixels; `alpha` fades the sprite.
    void Draw(IRenderer& renderer, const Matrix2D& world, const Matrix2D& view, float pixelsPerWorldUnit);

private:
    engine::Sprite sprite;
    SpriteTexture texture;
};

} // namespace engine
