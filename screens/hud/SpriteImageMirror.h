#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

// Shows a world sprite's picture on the canvas: canvases do not draw sprite
// renderers, so an effect that sets a sprite renderer on the HUD gets its
// picture drawn by an image on the same object, shown while the renderer is enabled.
class SpriteImageMirror : public engine::Component {
public:
    engine::Weak<engine::SpriteRenderer> source;
    engine::Weak<engine::Image> target;

    void Mirror();

protected:
    void LateUpdate() override { Mirror(); }
};
