#pragma once

#include "engine/ui/Image.h"

namespace engine {
class Mask;
}

// A picture drawn only outside the nearest mask above it: it darkens
// everything but the masked shape, as a spotlight cover does. Without a mask
// above it, it draws like any picture.
class InvertedMaskImage : public engine::Image {
public:
    void Render(engine::RenderContext& context) override;

private:
    const engine::Mask* MaskAbove() const;
};
