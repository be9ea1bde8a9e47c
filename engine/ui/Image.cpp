#include "engine/ui/Image.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::string path) {
    if (path == sprite) return;
    sprite = std::move(path);
    texture = {};
}

void Image::Render(RenderContext& context) {
    Rect rect = GetTransform().LocalRect();
    Color tint = color;
    tint.a *= context.Alpha;
    if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
    if (sprite.empty()) {
        context.Renderer.FillRect(context.World, rect, tint);
        return;
    }
    // Rasterised at its laid-out size on screen; scale animations stretch that
    // texture rather than rasterise a new one every frame.
    int width = std::max(1, static_cast<int>(std::lround(rect.width * context.CanvasScale)));
    int height = std::max(1, static_cast<int>(std::lround(rect.height * context.CanvasScale)));
    if (!texture || textureSource != &context.Renderer || width != textureWidth || height != textureHeight) {
        texture = context.Renderer.LoadTexture(sprite, width, height);
        textureSource = &context.Renderer;
        textureWidth = width;
        textureHeight = height;
    }
    context.Renderer.DrawTexture(texture, {}, context.World, rect, tint);
}

} // namespace engine
