#include "shell/widgets/CanvasSafeAreaHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/SafeArea.h"

void CanvasSafeAreaHandler::Awake() {
    engine::Runtime& runtime = GetRuntime();
    engine::Vector2 screen = engine::Input::Of(runtime).ScreenSize();
    engine::Rect safe = engine::SafeArea::ScreenSafeArea(runtime, screen);
    if (screen.y - (safe.y + safe.height) <= 0) return;
    // Offsets are the rect's corners from its anchors: they fix its size and position together.
    engine::Transform& t = GetTransform();
    engine::Vector2 size = offsetMax - offsetMin;
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(offsetMin + size.Scale(t.Pivot()));
}
