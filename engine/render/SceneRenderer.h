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
class SpriteRenderer;

// Draws the active scene and the scene kept across loads as one frame:
//   1. root canvases are fitted to the renderer's output;
//   2. the layout pass rebuilds the layouts whose inputs changed;
//   3. the world's sprite renderers are drawn through the main camera,
//      sorted by layer and order (tree order among equals);
//   4. root objects are walked in scene order (active scene first), stably
//      sorted by the sort order of their canvas (0 without one), so a higher
//      order is drawn on top. Objects outside canvases are walked through the
//      camera too. Canvas groups multiply the alpha their subtree is drawn with.
// The camera is the first active Camera; with none (or an orthographic size of
// 0) one world unit is one pixel from the lower-left corner of the output.
class SceneRenderer {
public:
    void Render(Runtime& runtime, IRenderer& renderer, Color clear);

    // World units to output pixels through the runtime's main camera, and the pixels one unit covers.
    static Matrix2D WorldView(Runtime& runtime, Vector2 screen, float* pixelsPerUnit = nullptr);

private:
    struct Root {
        GameObject* Object;
        Canvas* RootCanvas;
        int SortOrder;
    };
    struct WorldSprite {
        SpriteRenderer* Sprite;
        Matrix2D World;
    };
    void CollectRoots(Runtime& runtime);
    void CollectSprites(GameObject& object, const Matrix2D& parent);
    void Draw(GameObject& object, const RenderContext& parent);

    std::vector<Root> roots; // kept between frames to save the allocation
    std::vector<Renderable*> drawn; // per-object scratch, reused for the same reason
    std::vector<WorldSprite> sprites;
};

} // namespace engine
