#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "support/FrameDriver.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace testing_support {

// Presses, drags and releases the pointer at canvas coordinates (reference
// units from the canvas's lower-left corner, 1080 x 1920 by default), stepping
// the frame driver after each event so every event lands in a frame of its own.
// The canvas is fitted to the driver's screen first, as the renderer would.
// It presses with finger 0, so objects are entered on press and left on release
// as on a phone; set PointerId to Input::MousePointerId to act as the mouse.
class PointerDriver {
public:
    int PointerId = 0;

    explicit PointerDriver(FrameDriver& frames, engine::Vector2 screen = engine::Input::DefaultScreenSize);

    engine::Input& Input();
    engine::Vector2 Screen() const { return screen; }
    // Canvas coordinates as screen pixels (y-up).
    engine::Vector2 ToScreen(engine::Canvas& canvas, engine::Vector2 point);
    // The centre of an object's rect on screen.
    static engine::Vector2 CentreOf(const engine::GameObject& object);

    void Down(engine::Canvas& canvas, engine::Vector2 point);
    void Move(engine::Canvas& canvas, engine::Vector2 point);
    void Up(engine::Canvas& canvas, engine::Vector2 point);
    void Click(engine::Canvas& canvas, engine::Vector2 point);
    // Down at `from`, `steps` moves spread evenly up to `to` (a frame each), then up at `to`.
    void Drag(engine::Canvas& canvas, engine::Vector2 from, engine::Vector2 to, int steps = 5);
    // Clicks the centre of an object's rect, as a player tapping what they see.
    void Click(const engine::GameObject& object);

    // The same at screen pixels.
    void DownAt(engine::Vector2 screenPoint);
    void MoveAt(engine::Vector2 screenPoint);
    void UpAt(engine::Vector2 screenPoint);
    void ClickAt(engine::Vector2 screenPoint);
    void DragAt(engine::Vector2 from, engine::Vector2 to, int steps = 5);

private:
    FrameDriver& frames;
    engine::Vector2 screen;
};

} // namespace testing_support
