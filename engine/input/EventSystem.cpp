/*
 * Turns a frame's pointer input into calls on the handlers of the objects under each pointer.
 * Update lets only the runtime's current event system work and passes each event to Process, which
 * picks Press, Move, Release or ScrollAt. These refresh the raycast through Locate and then send
 * enter, exit, press, drag, click, drop and scroll calls. What a pointer has pressed, dragged and
 * hovered is kept per pointer id between events. Handlers may switch the system off in the middle
 * of this, so the states are dropped only after the event loop has ended.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/Raycaster.h"
#include "engine/input/RuntimeLocal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

namespace {

// The enabled event systems of a runtime, the most recently enabled first.
struct EventSystems {
    std::vector<Weak<EventSystem>> Enabled;
};

// Nearest ancestor the two share, counting the objects themselves: for a child and its parent it
// is the parent. Null when either is null or they sit in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

} // namespace

// The list is kept newest first, so the system enabled last wins, and the one before it takes over
// when that one goes.
EventSystem* EventSystem::Current(Runtime& runtime) {
    auto* systems = RuntimeLocal<EventSystems>::Find(runtime);
    if (!systems) return nullptr;
    for (auto& weak : systems->Enabled)
        if (EventSystem* system = weak.Get(); system && system->IsActiveAndEnabled() && !system->IsDestroying())
            return system;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return Raycaster::RaycastAll(GetRuntime(), screenPoint);
}

// Answers from the last raycast made for this pointer; a pointer without a state is over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->PointerCurrentRaycast.IsValid();
}

// The result points into the stored state, so it must not be kept beyond the point where the
// states are dropped.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = states.find(pointerId);
    return it == states.end() ? nullptr : &it->second.Data;
}

void EventSystem::OnEnable() {
    auto& list = RuntimeLocal<EventSystems>::Of(GetRuntime()).Enabled;
    // Takes out dead entries and any earlier entry of this system, so it is listed once, at the
    // front.
    std::erase_if(list, [this](const Weak<EventSystem>& w) { return !w || w.Get() == this; });
    list.insert(list.begin(), Weak<EventSystem>(this));
    DropStates();
}

void EventSystem::OnDisable() {
    if (auto* systems = RuntimeLocal<EventSystems>::Find(GetRuntime()))
        std::erase_if(systems->Enabled, [this](const Weak<EventSystem>& w) { return !w || w.Get() == this; });
    // Hovered objects hear the pointer leave, so nothing stays lit up; presses are dropped silently.
    for (auto& [id, state] : states) {
        // Work on a copy and clear the state first, so exit handlers already see a pointer that
        // hovers over nothing.
        auto hovered = state.Data.Hovered;
        state.Data.Hovered.clear();
        state.Data.PointerEnter.Reset();
        for (auto& weak : hovered) ExecuteEvents::Execute<IPointerExitHandler>(weak.Get(), state.Data, &IPointerExitHandler::OnPointerExit);
    }
    DropStates();
}

void EventSystem::DropStates() {
    // Process and the methods below it hold references into states while handlers run; clearing
    // now would leave them dangling. Update finishes the job.
    if (processing) {
        dropStatesPending = true;
        return;
    }
    states.clear();
    dropStatesPending = false;
}

void EventSystem::Update() {
    Runtime& runtime = GetRuntime();
    if (Current(runtime) != this) return;
    // A list of its own, so input queued by a handler cannot disturb the loop.
    std::vector<PointerInputEvent> events = Input::Of(runtime).FrameEvents();
    processing = true;
    for (const PointerInputEvent& event : events) {
        // The pending flag also catches a handler that turned the system off and on again: the
        // remaining events of this frame are skipped then too.
        if (!IsActiveAndEnabled() || dropStatesPending) break; // a handler shut the UI
        Process(event);
    }
    processing = false;
    if (dropStatesPending) DropStates();
}

void EventSystem::Process(const PointerInputEvent& event) {
    if (event.Action == PointerAction::Scroll) {
        ScrollAt(event.Position, event.ScrollDelta);
        return;
    }
    auto it = states.find(event.PointerId);
    switch (event.Action) {
    case PointerAction::Down: {
        PointerState& state = states[event.PointerId];
        state.Data.PointerId = event.PointerId;
        // A second Down without an Up counts as a move, so the press under way is not started
        // over.
        if (state.Pressed)
            Move(state, event.Position);
        else
            Press(state, event.Position);
        break;
    }
    case PointerAction::Move:
        // A held pointer with no press on record falls through both branches and is ignored.
        if (it != states.end() && it->second.Pressed) {
            Move(it->second, event.Position);
        } else if (!event.Held) {
            // A hovering mouse: only enter and exit.
            PointerState& state = states[event.PointerId];
            state.Data.PointerId = event.PointerId;
            Move(state, event.Position);
        }
        break; // a pointer pressed while the UI was off stays ignored
    case PointerAction::Up:
    case PointerAction::Cancel:
        // An Up or Cancel without a recorded press has nothing to end.
        if (it != states.end() && it->second.Pressed)
            Release(it->second, event.Position, event.Action == PointerAction::Cancel);
        break;
    default:
        break;
    }
}

// Delta is measured from the pointer's previous position, so it has to be worked out before
// Position is overwritten.
void EventSystem::Locate(PointerEventData& data, Vector2 position) {
    data.Delta = position - data.Position;
    data.Position = position;
    data.WorldPosition = position; // root canvases are laid out in screen pixels
    data.PointerCurrentRaycast = Raycaster::RaycastTop(GetRuntime(), position);
}

void EventSystem::Press(PointerState& state, Vector2 position) {
    PointerEventData& data = state.Data;
    Locate(data, position);
    // A press is not a movement; the distance from the pointer's previous position must not reach
    // the handlers.
    data.Delta = {};
    data.ScrollDelta = {};
    data.EligibleForClick = true;
    data.Dragging = false;
    // Set again for each press, before any handler is called.
    data.UseDragThreshold = true;
    data.PressPosition = position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    state.Pressed = true;

    // Held weakly because the handlers called below run between here and its later uses.
    Weak<GameObject> over = data.PointerCurrentRaycast.Object;
    HandleEnterExit(data, over.Get());

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over.Get(), data, &IPointerDownHandler::OnPointerDown);
    // When nobody takes the press, the object that would take the click stands in, so Release can
    // still match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());

    float now = GetRuntime().Time().UnscaledTime();
    // Counts presses on the same object whose starts lie less than MultiClickTime apart. LastPress
    // is filled in by Release, so an unfinished press does not count.
    if (pressed && data.LastPress.Get() == pressed && now - data.ClickTime < MultiClickTime)
        ++data.ClickCount;
    else
        data.ClickCount = 1;
    data.ClickTime = now;

    data.PointerPress = Weak<GameObject>(pressed);
    data.RawPointerPress = over;
    data.PointerDrag = Weak<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.Get()));
    if (GameObject* drag = data.PointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& data = state.Data;
    Locate(data, position);
    HandleEnterExit(data, data.PointerCurrentRaycast.Get());
    if (state.Pressed) ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    // Drags go on only while the pointer moves and the dragged object still exists.
    if (!data.IsPointerMoving() || !data.PointerDrag) return;
    if (!data.Dragging) {
        Vector2 moved = data.Position - data.PressPosition;
        float threshold = static_cast<float>(PixelDragThreshold);
        // Squares are compared to save a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        if (data.UseDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.PointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees Dragging as false.
        data.Dragging = true;
    }
    // The drag takes over: whatever took the press hears it end, and no click follows.
    if (data.PointerPress.Get() != data.PointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Ends a press in a fixed order: up, click, drop, end of drag. A cancel still sends up and end of
// drag, so handlers can tidy up, but no click and no drop.
void EventSystem::Release(PointerState& state, Vector2 position, bool canceled) {
    PointerEventData& data = state.Data;
    // A release away from the last move is a last move first, so drags end where the pointer does.
    if (!canceled && !(position == data.Position)) Move(state, position);
    if (!state.Pressed) return;
    // Repeats the raycast at the same position, so click and drop go by what is under the pointer
    // now.
    Locate(data, data.Position);
    data.Delta = {};

    ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    // Both sides are resolved to a handler, so pressing one child of a button and releasing over
    // another child still clicks the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.PointerCurrentRaycast.Get());
    GameObject* pressed = data.PointerPress.Get();
    if (!canceled && pressed && pressed == clickHandler && data.EligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (!canceled && data.PointerDrag && data.Dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(data.PointerCurrentRaycast.Get(), data, &IDropHandler::OnDrop);

    data.EligibleForClick = false;
    // Must come before the reset below, as the next Press compares against it to count clicks.
    data.LastPress = data.PointerPress;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    if (data.PointerDrag && data.Dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.PointerDrag.Reset();
    data.Dragging = false;
    state.Pressed = false;

    // A finger leaves the screen; the mouse stays where it is and keeps hovering.
    if (data.PointerId != Input::MousePointerId) HandleEnterExit(data, nullptr);
}

void EventSystem::ScrollAt(Vector2 position, Vector2 delta) {
    // Scrolling is booked on the mouse pointer whatever id the event carried, and sends no enter
    // or exit.
    PointerState& state = states[Input::MousePointerId];
    PointerEventData& data = state.Data;
    data.PointerId = Input::MousePointerId;
    Locate(data, position);
    data.Delta = {};
    data.ScrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.PointerCurrentRaycast.Get(), data, &IScrollHandler::OnScroll);
    // Cleared so that later events of this pointer do not carry an old scroll amount.
    data.ScrollDelta = {};
}

// Moves the hover from the old object to the new one, telling only the objects whose state
// changes. Going from button A to button B in one panel sends exit to A and enter to B, and the
// panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // Also taken when the hovered object was destroyed: its weak handle reads null, so the
    // surviving ancestors in Hovered get their exit here and the new chain is entered from
    // scratch.
    if (!newEnter || !data.PointerEnter) {
        auto hovered = data.Hovered;
        data.Hovered.clear();
        for (auto& weak : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(weak.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            data.PointerEnter.Reset();
            return;
        }
    }
    if (data.PointerEnter.Get() == newEnter) return;

    Weak<GameObject> target(newEnter);
    GameObject* common = CommonRoot(data.PointerEnter.Get(), newEnter);
    // Destruction waits for the end of the frame, so the parent chain holds while handlers run.
    for (GameObject* o = data.PointerEnter.Get(); o && o != common; o = o->Parent()) {
        // Removed before its exit call, so a handler that disables the event system does not cause
        // a second exit for it.
        std::erase_if(data.Hovered, [o](const Weak<GameObject>& w) { return !w || w.Get() == o; });
        ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    }
    data.PointerEnter = target;
    // Runs from the innermost object outwards and stops below the shared ancestor, which is
    // already in Hovered.
    for (GameObject* o = target.Get(); o && o != common; o = o->Parent()) {
        data.Hovered.emplace_back(o);
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
    }
}

} // namespace engine
