#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class IRenderer;
class Renderable;
class Runtime;

// Draws the active scene and the scene kept across loads as one frame. Root
// objects are drawn in scene order (active scene first), stably sorted by the
// sort order of their canvas (0 without one), so a higher order is drawn on top.
// Root canvases are fitted to the renderer's output before drawing; canvas
// groups multiply the alpha their subtree is drawn with.
class SceneRenderer {
public:
    void Render(Runtime& runtime, IRenderer& renderer, Color clear);

private:
    struct Root {
        GameObject* Object;
        Canvas* RootCanvas;
        int SortOrder;
    };
    void CollectRoots(Runtime& runtime);
    void Draw(GameObject& object, const RenderContext& parent);

    std::vector<Root> roots; // kept between frames to save the allocation
    std::vector<Renderable*> drawn; // per-object scratch, reused for the same reason
};

} // namespace engine
