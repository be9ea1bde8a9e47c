#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerInputEvent.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

class Runtime;

// Pointer state of one runtime, fed by the app's window events and by tests.
//
// Positions are screen pixels of the rendered output, y-up with the origin at
// the lower-left corner: the space root canvases are laid out in, so a screen
// point is also a UI world point. Window coordinates (y-down, in window points)
// go through WindowToScreen first.
//
// Fed events take effect at the start of the next frame: an event fed while
// frame N runs, or between frames N and N + 1, is what frame N + 1 reads as
// "this frame". Queries made between frames read the frame that last ran. Every
// pointer, mouse or finger, counts as a touch while it is held.
class Input {
public:
    static constexpr int MousePointerId = -1;
    static constexpr Vector2 DefaultScreenSize{1080, 1920};

    explicit Input(Runtime& runtime);

    // The input of `runtime`, made on first use.
    static Input& Of(Runtime& runtime);
    // The input of Runtime::Current(); null when there is no runtime.
    static Input* Current();

    // Feeding.
    void PointerDown(Vector2 screen, int pointerId = MousePointerId);
    void PointerMove(Vector2 screen, int pointerId = MousePointerId);
    void PointerUp(Vector2 screen, int pointerId = MousePointerId);
    // Ends a press without a click (a touch the system took over, focus lost).
    void PointerCancel(int pointerId = MousePointerId);
    void CancelAll();
    // Wheel movement, positive y away from the user.
    void Scroll(Vector2 delta);
    // The back key: Escape on a desktop stands for the phone's back button.
    void PressBack();

    // The size of the rendered output in pixels; the app keeps it current.
    Vector2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vector2 size);
    // A point in window coordinates (y-down, window points) as a screen point.
    Vector2 WindowToScreen(Vector2 window, Vector2 windowSize) const;
    // A touch point normalised to 0..1 across the window (y-down) as a screen point.
    Vector2 NormalizedToScreen(Vector2 normalized) const;

    // Queries about the current frame. Only button 0 exists: it stands for any pointer.
    bool GetMouseButton(int button);
    bool GetMouseButtonDown(int button);
    bool GetMouseButtonUp(int button);
    bool AnyPointerHeld();
    Vector2 MousePosition();
    Vector2 MouseScrollDelta();
    // The back key was pressed for this frame.
    bool GetBackDown();
    // Held pointers plus those released this frame, in the order they went down.
    int TouchCount();
    Touch GetTouch(int index);
    // The raw events of this frame in the order they were fed; the event system reads them.
    const std::vector<PointerInputEvent>& FrameEvents();

private:
    struct Pointer {
        int Id = 0;
        Vector2 Position;
        Vector2 FrameStart; // position when the frame began, for touch deltas
        bool Held = false;
        bool DownThisFrame = false;
        bool UpThisFrame = false;
        bool Canceled = false;
        uint64_t Order = 0; // when it went down, to keep touches in press order
    };
    struct Pending {
        PointerInputEvent Event;
        int64_t Frame;
    };

    void Feed(PointerInputEvent event);
    void Latch();
    void Apply(const PointerInputEvent& event, bool current);
    Pointer* Find(int id);
    Pointer& FindOrAdd(int id);
    const std::vector<const Pointer*>& Touches();

    Runtime& runtime;
    Vector2 screenSize = DefaultScreenSize;
    std::vector<Pending> pending;
    // Frames in which back presses were fed.
    std::vector<int64_t> pendingBack;
    bool backDown = false;
    std::vector<Pointer> pointers;
    std::vector<PointerInputEvent> frameEvents;
    std::vector<const Pointer*> touches;
    int64_t latchedFrame = -1;
    uint64_t pressCounter = 0;
    Vector2 lastPosition;
    Vector2 scrollDelta;
    bool anyDown = false;
    bool anyUp = false;
};

} // namespace engine
