#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/TextureRef.h"

#include <string>

namespace engine {

class IRenderer;

// Fills its object's rect with a colour, or draws a sprite over the rect
// tinted by that colour. A sprite that cannot be loaded draws nothing.
class Image : public Renderable {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    const std::string& Sprite() const { return sprite; }
    // A PNG or SVG file path; empty for a plain colour fill.
    void SetSprite(std::string path);

    void Render(RenderContext& context) override;

private:
    Color color = Color::White();
    std::string sprite;
    TextureRef texture;
    const IRenderer* textureSource = nullptr; // textures belong to the renderer that loaded them
    int textureWidth = 0; // the pixel size the texture was asked for
    int textureHeight = 0;
};

} // namespace engine
