/*
 * Turns canvas points and objects into screen pixels and feeds them to the runtime's input as
 * pointer events. The canvas overloads convert through ToScreen and hand over to the ...At
 * functions, where DownAt, MoveAt and UpAt post one event and then run one frame. Clicks and drags
 * are built from those three, so a click takes two frames.
 */
#include "support/PointerDriver.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace testing_support {

using engine::Vector2;

PointerDriver::PointerDriver(FrameDriver& frames, Vector2 screen) : frames(frames), screen(screen) {
    Input().SetScreenSize(screen);
}

engine::Input& PointerDriver::Input() { return engine::Input::Of(frames.Runtime); }

// The point is counted from the rect's lower-left corner, while the transform works from its own
// origin. With a rect starting at (-540, -960), point (100, 200) becomes local (-440, -760).
Vector2 PointerDriver::ToScreen(engine::Canvas& canvas, Vector2 point) {
    canvas.FitScreen(screen);
    const engine::Transform& t = canvas.GetTransform();
    engine::Rect rect = t.LocalRect();
    return t.TransformPoint({rect.x + point.x, rect.y + point.y});
}

Vector2 PointerDriver::CentreOf(const engine::GameObject& object) {
    const engine::Transform& t = object.GetTransform();
    return t.TransformPoint(t.LocalRect().Center());
}

void PointerDriver::Down(engine::Canvas& canvas, Vector2 point) { DownAt(ToScreen(canvas, point)); }
void PointerDriver::Move(engine::Canvas& canvas, Vector2 point) { MoveAt(ToScreen(canvas, point)); }
void PointerDriver::Up(engine::Canvas& canvas, Vector2 point) { UpAt(ToScreen(canvas, point)); }
void PointerDriver::Click(engine::Canvas& canvas, Vector2 point) { ClickAt(ToScreen(canvas, point)); }

void PointerDriver::Drag(engine::Canvas& canvas, Vector2 from, Vector2 to, int steps) {
    DragAt(ToScreen(canvas, from), ToScreen(canvas, to), steps);
}

void PointerDriver::Click(const engine::GameObject& object) { ClickAt(CentreOf(object)); }

void PointerDriver::DownAt(Vector2 screenPoint) {
    Input().PointerDown(screenPoint, PointerId);
    frames.Step();
}

void PointerDriver::MoveAt(Vector2 screenPoint) {
    Input().PointerMove(screenPoint, PointerId);
    frames.Step();
}

void PointerDriver::UpAt(Vector2 screenPoint) {
    Input().PointerUp(screenPoint, PointerId);
    frames.Step();
}

void PointerDriver::ClickAt(Vector2 screenPoint) {
    DownAt(screenPoint);
    UpAt(screenPoint);
}

// At least one move is made, even for zero or negative steps. Five steps move to 0.2, 0.4, 0.6,
// 0.8 and 1.0 of the way, so the pointer is already at the end before the release.
void PointerDriver::DragAt(Vector2 from, Vector2 to, int steps) {
    DownAt(from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) MoveAt(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    UpAt(to);
}

} // namespace testing_support
