#include "engine/ui/Text.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void Text::Render(RenderContext& context) {
    if (text.empty()) return;
    TextStyle drawn = style;
    drawn.Color.a *= context.Alpha;
    context.Renderer.DrawText(text, drawn, context.World, GetTransform().LocalRect(), context.CanvasScale);
}

} // namespace engine
