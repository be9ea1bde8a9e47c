/*
 * Turns fed pointer, wheel and back events into a state that holds still for a whole frame. The
 * feeding methods only queue events, stamped with the current frame count. The first query of a
 * later frame calls Latch, which clears the previous frame's flags, replays the queue through
 * Apply and rebuilds the touch list. Queries then agree with each other whichever comes first, and
 * frames without a query are caught up on at the next one.
 */
#include "engine/input/Input.h"

#include "engine/input/RuntimeLocal.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

Input::Input(Runtime& runtime) : runtime(runtime) {}

Input& Input::Of(Runtime& runtime) { return RuntimeLocal<Input>::Of(runtime); }

Input* Input::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

void Input::PointerDown(Vector2 screen, int pointerId) { Feed({PointerAction::Down, pointerId, screen, {}, true}); }
void Input::PointerMove(Vector2 screen, int pointerId) { Feed({PointerAction::Move, pointerId, screen, {}, false}); }
void Input::PointerUp(Vector2 screen, int pointerId) { Feed({PointerAction::Up, pointerId, screen, {}, false}); }
void Input::PointerCancel(int pointerId) { Feed({PointerAction::Cancel, pointerId, {}, {}, false}); }
void Input::Scroll(Vector2 delta) { Feed({PointerAction::Scroll, MousePointerId, {}, delta, false}); }

void Input::PressBack() { pendingBack.push_back(runtime.Time().FrameCount()); }

bool Input::GetBackDown() {
    Latch();
    return backDown;
}

void Input::CancelAll() {
    // Cancels what will be held once everything fed so far has been applied.
    std::vector<int> held;
    for (const Pointer& p : pointers)
        if (p.Held) held.push_back(p.Id);
    for (const Pending& p : pending) {
        const PointerInputEvent& e = p.Event;
        auto it = std::find(held.begin(), held.end(), e.PointerId);
        if (e.Action == PointerAction::Down && it == held.end()) held.push_back(e.PointerId);
        if ((e.Action == PointerAction::Up || e.Action == PointerAction::Cancel) && it != held.end()) held.erase(it);
    }
    // The ids are gathered first because PointerCancel appends to pending, which would invalidate
    // the loop above.
    for (int id : held) PointerCancel(id);
}

void Input::SetScreenSize(Vector2 size) {
    if (size.x > 0 && size.y > 0) screenSize = size;
}

Vector2 Input::WindowToScreen(Vector2 window, Vector2 windowSize) const {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {window.x, screenSize.y - window.y};
    // Scales each axis and flips y: with a 1080x1920 screen and a 540x960 window, (270, 240)
    // becomes (540, 1440).
    return {window.x * screenSize.x / windowSize.x, (windowSize.y - window.y) * screenSize.y / windowSize.y};
}

Vector2 Input::NormalizedToScreen(Vector2 normalized) const {
    return {normalized.x * screenSize.x, (1 - normalized.y) * screenSize.y};
}

void Input::Feed(PointerInputEvent event) { pending.push_back({event, runtime.Time().FrameCount()}); }

Input::Pointer* Input::Find(int id) {
    for (Pointer& p : pointers)
        if (p.Id == id) return &p;
    return nullptr;
}

Input::Pointer& Input::FindOrAdd(int id) {
    if (Pointer* p = Find(id)) return *p;
    // Growing the vector may move its elements, which leaves earlier Pointer addresses dangling,
    // those in touches included; Latch therefore rebuilds touches after the last event is applied.
    Pointer& p = pointers.emplace_back();
    p.Id = id;
    p.Position = p.FrameStart = lastPosition;
    return p;
}

void Input::Latch() {
    int64_t frame = runtime.Time().FrameCount();
    if (frame == latchedFrame) return;
    latchedFrame = frame;

    // Fingers lifted in an earlier frame are gone; the mouse stays to keep its hover position.
    std::erase_if(pointers, [](const Pointer& p) { return !p.Held && p.Id != MousePointerId; });
    for (Pointer& p : pointers) {
        p.FrameStart = p.Position;
        p.DownThisFrame = p.UpThisFrame = p.Canceled = false;
    }
    frameEvents.clear();
    scrollDelta = {};
    anyDown = anyUp = false;
    // As for the pointer: a press fed since the previous frame is this frame's.
    backDown = std::any_of(pendingBack.begin(), pendingBack.end(), [frame](int64_t fed) { return fed == frame - 1; });
    // Erased only after the test above: a press fed two or more frames ago goes unreported, and
    // one fed in this frame stays for the next.
    std::erase_if(pendingBack, [frame](int64_t fed) { return fed < frame; });

    // Events fed during or after the previous frame belong to this one; older
    // ones were never read in their frame and only move the state on.
    size_t used = 0;
    // The queue is in feeding order, so the loop stops at the first event stamped with this frame.
    // When frame 7 is latched, events stamped 5 are applied with current false, those stamped 6
    // with current true, and those stamped 7 wait.
    for (; used < pending.size() && pending[used].Frame < frame; ++used)
        Apply(pending[used].Event, pending[used].Frame == frame - 1);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));

    touches.clear();
    for (const Pointer& p : pointers)
        if (p.Held || p.UpThisFrame) touches.push_back(&p);
    // Vector position is not press order: the mouse entry outlives its release, so it may sit
    // before a finger that went down earlier.
    std::sort(touches.begin(), touches.end(), [](const Pointer* a, const Pointer* b) { return a->Order < b->Order; });
}

// With current false the held state and position still carry on, but no this-frame flag is raised
// and nothing reaches frameEvents. The event is copied because its action, position and Held may
// be rewritten for readers of FrameEvents.
void Input::Apply(const PointerInputEvent& fed, bool current) {
    PointerInputEvent event = fed;
    if (event.Action == PointerAction::Scroll) {
        if (current) {
            scrollDelta = scrollDelta + event.ScrollDelta;
            event.Position = lastPosition;
            frameEvents.push_back(event);
        }
        return;
    }
    if (event.Action == PointerAction::Cancel) {
        Pointer* p = Find(event.PointerId);
        if (!p || !p->Held) return;
        // A cancel is fed without a position, so it takes the pointer's own; otherwise the empty
        // value would end up in Position and lastPosition below.
        event.Position = p->Position;
    }
    if (event.Action == PointerAction::Up) {
        Pointer* held = Find(event.PointerId);
        if (!held || !held->Held) return; // a release without a press
    }
    Pointer& p = FindOrAdd(event.PointerId);
    switch (event.Action) {
    case PointerAction::Down:
        if (p.Held) {
            event.Action = PointerAction::Move; // a repeated press is only a move
        } else {
            p.Held = true;
            p.Order = ++pressCounter;
            if (current) p.DownThisFrame = anyDown = true;
        }
        break;
    case PointerAction::Up:
    case PointerAction::Cancel:
        p.Held = false;
        if (current) {
            p.UpThisFrame = anyUp = true;
            p.Canceled = event.Action == PointerAction::Cancel;
        }
        break;
    default:
        break;
    }
    // Events of earlier frames and this frame's press set where the frame's movement starts.
    if (!current || (p.DownThisFrame && event.Action == PointerAction::Down)) p.FrameStart = event.Position;
    p.Position = event.Position;
    lastPosition = event.Position;
    // Held is the state after this event, so a move during a press reads true although PointerMove
    // feeds false.
    event.Held = p.Held;
    if (current) frameEvents.push_back(event);
}

bool Input::GetMouseButton(int button) { return button == 0 && AnyPointerHeld(); }

bool Input::GetMouseButtonDown(int button) {
    Latch();
    return button == 0 && anyDown;
}

bool Input::GetMouseButtonUp(int button) {
    Latch();
    return button == 0 && anyUp;
}

bool Input::AnyPointerHeld() {
    Latch();
    return std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.Held; });
}

Vector2 Input::MousePosition() {
    Latch();
    return lastPosition;
}

Vector2 Input::MouseScrollDelta() {
    Latch();
    return scrollDelta;
}

int Input::TouchCount() {
    Latch();
    return static_cast<int>(touches.size());
}

Touch Input::GetTouch(int index) {
    Latch();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    const Pointer& p = *touches[static_cast<size_t>(index)];
    Touch touch{p.Id, p.Position, p.Position - p.FrameStart, TouchPhase::Stationary};
    // The release is tested first, so a tap that goes down and up within one frame reads as Ended,
    // never as Began.
    if (p.UpThisFrame)
        touch.Phase = p.Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (p.DownThisFrame)
        touch.Phase = TouchPhase::Began;
    else if (!(touch.DeltaPosition == Vector2::Zero()))
        touch.Phase = TouchPhase::Moved;
    return touch;
}

// The reference is to a member that Latch refills, so its contents last only until the first query
// of a later frame.
const std::vector<PointerInputEvent>& Input::FrameEvents() {
    Latch();
    return frameEvents;
}

} // namespace engine
