#pragma once

#include "engine/input/IRaycastTarget.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureRef.h"
#include "engine/ui/ILayoutElement.h"

#include <memory>

namespace engine {

class IRenderer;

// Draws pixels made or fetched at run time (a downloaded picture, a capture)
// over its object's rect, tinted by its colour. UvRect picks the part shown,
// as shares of the picture (0 to 1, y-up). The texture is made once per
// picture and dropped by the renderer when the picture is replaced.
class RawImage : public Renderable, public ILayoutElement, public IRaycastTarget {
public:
    // The pointer hits it where its rect is.
    bool RaycastTarget = true;
    Rect UvRect{0, 0, 1, 1};

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // Rows from the top, as PixelBuffer has them; empty pixels draw nothing.
    void SetTexture(PixelBuffer pixels);
    const std::shared_ptr<const PixelBuffer>& Texture() const { return pixels; }
    // Sizes the rect to the picture's pixels.
    void SetNativeSize();

    float PreferredSize(int axis) const override;
    uint64_t LayoutVersion() const override { return version; }
    bool IsRaycastTarget() const override { return RaycastTarget; }

    void Render(RenderContext& context) override;

private:
    Color color = Color::White();
    std::shared_ptr<const PixelBuffer> pixels;
    uint64_t version = 0;
    TextureRef texture;
    const IRenderer* textureSource = nullptr; // textures belong to the renderer that made them
};

} // namespace engine
