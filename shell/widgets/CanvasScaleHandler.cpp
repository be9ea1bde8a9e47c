/*
 * Chooses the canvas match once, on waking, from the ratio of the screen's longer side to its
 * shorter one, so portrait and landscape give the same result.
 */
#include "shell/widgets/CanvasScaleHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

void CanvasScaleHandler::Awake() {
    engine::Canvas* canvas = GetGameObject().GetComponent<engine::Canvas>();
    engine::Vector2 screen = engine::Input::Of(GetRuntime()).ScreenSize();
    float shorter = std::min(screen.x, screen.y);
    if (canvas == nullptr || shorter <= 0) return;
    float aspect = std::max(screen.x, screen.y) / shorter;
    // 1920 by 1080 gives 1.78 and a match of 0.5; 1024 by 768 gives 1.33 and a match of 1.
    canvas->SetMatch(aspect >= 1.75f ? 0.5f : 1.f);
}
