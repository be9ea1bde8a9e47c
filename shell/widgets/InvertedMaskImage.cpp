#include "shell/widgets/InvertedMaskImage.h"

#include "engine/render/IRenderer.h"
#include "engine/render/Quad.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"

const engine::Mask* InvertedMaskImage::MaskAbove() const {
    for (const engine::GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        const engine::Mask* mask = o->GetComponent<engine::Mask>();
        if (mask != nullptr && mask->Enabled()) return mask;
    }
    return nullptr;
}

void InvertedMaskImage::Render(engine::RenderContext& context) {
    const engine::Mask* mask = MaskAbove();
    if (mask == nullptr) {
        engine::Image::Render(context);
        return;
    }
    // The mask's clip is the innermost one while its subtree draws: swap it for
    // a hole of the same shape for this picture, then put it back.
    engine::Quad shape;
    mask->GetTransform().WorldCorners(shape.Corners);
    engine::IRenderer& renderer = context.Renderer;
    renderer.PopClip();
    renderer.PushClipOut(shape);
    engine::Image::Render(context);
    renderer.PopClip();
    renderer.PushClip(shape);
}
