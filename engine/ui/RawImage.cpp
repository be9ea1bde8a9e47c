/*
 * Holds one picture as shared pixels and makes its texture at the first draw, so setting a picture
 * needs no renderer.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void RawImage::SetTexture(PixelBuffer value) {
    pixels = value.Empty() ? nullptr : std::make_shared<const PixelBuffer>(std::move(value));
    // Dropping the texture makes the next Render build one from the new pixels. The version goes
    // up because PreferredSize may now differ.
    texture = {};
    ++version;
}

void RawImage::SetNativeSize() {
    if (pixels) GetTransform().SetSize({static_cast<float>(pixels->Width), static_cast<float>(pixels->Height)});
}

float RawImage::PreferredSize(int axis) const {
    if (!pixels) return 0;
    return static_cast<float>(axis == 0 ? pixels->Width : pixels->Height);
}

void RawImage::Render(RenderContext& context) {
    Rect rect = GetTransform().LocalRect();
    Color tint = color;
    tint.a *= context.Alpha;
    if (!pixels || rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
    // The renderer keeps the texture while the pixels it was made from live.
    if (!texture || textureSource != &context.Renderer) {
        // Also reached when another renderer draws the image, since a texture from the previous
        // one can't be used here.
        texture = context.Renderer.TextureFromPixels(*pixels, pixels);
        textureSource = &context.Renderer;
    }
    if (!texture) return;
    float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // Shares become texels: x 0.5 and width 0.5 of a 200 wide texture give 100 and 100.
    Rect source{UvRect.x * w, UvRect.y * h, UvRect.width * w, UvRect.height * h};
    context.Renderer.DrawTexture(texture, source, context.World, rect, tint);
}

} // namespace engine
