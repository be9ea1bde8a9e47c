#pragma once

#include "engine/render/Renderable.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteTexture.h"

#include <string>

namespace engine {

// Fills its object's rect with a colour, or draws a sprite over the rect tinted
// by that colour: stretched (simple), with its borders kept (sliced), or the
// part given by the fill amount (filled). A sprite that cannot be loaded draws
// nothing. SVG sprites are rasterised at the size they appear on screen.
class Image : public Renderable, public ILayoutElement {
public:
    // The pointer hits it where its rect is.
    bool RaycastTarget = true;
    ImageType Type = ImageType::Simple;
    // Simple and filled sprites keep their aspect inside the rect, placed by the pivot.
    bool PreserveAspect = false;
    // A sliced sprite without its centre draws only a frame.
    bool FillCenter = true;
    FillMethod Fill = FillMethod::Radial360;
    // A value of OriginHorizontal, OriginVertical or Origin360, by the fill method.
    int FillOrigin = 0;
    bool FillClockwise = true;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    const engine::Sprite& GetSprite() const { return sprite; }
    void SetSprite(engine::Sprite value);
    // A PNG or SVG file path; empty for a plain colour fill.
    void SetSprite(std::string path);

    float FillAmount() const { return fillAmount; }
    // Clamped to 0 to 1.
    void SetFillAmount(float value);

    // Sizes the rect to the sprite's own size (one unit a sprite pixel).
    void SetNativeSize();

    // The sprite's size as its preferred size (a sliced one's borders).
    float PreferredSize(int axis) const override;
    uint64_t LayoutVersion() const override;

    void Render(RenderContext& context) override;
    // The pixel size `value` would be rasterised at, drawn in this image's rect on a canvas of this scale.
    PixelSize RasterPixels(const engine::Sprite& value, float canvasScale) const;

private:
    PixelSize RasterPixels(const engine::Sprite& value, Rect rect, float canvasScale) const;
    Color color = Color::White();
    engine::Sprite sprite;
    float fillAmount = 1;
    uint64_t spriteVersion = 0;
    SpriteTexture texture;
};

} // namespace engine
