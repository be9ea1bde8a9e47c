#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerInputEvent.h"
#include "engine/input/RaycastResult.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace engine {

class GameObject;

// Delivers pointer input to UI objects. Put one on an object of each scene that
// has UI; when several are enabled, the one enabled last is current and the
// others stay idle. Disabling it shuts the UI off (nothing reacts) and drops the
// presses under way without sending their releases; a pointer still held when
// it is enabled again is ignored until it is lifted.
//
// Each frame, in its Update, it reads the frame's pointer events from Input in
// the order they were fed, ray casts the UI (see Raycaster) and sends, to the
// nearest handler from the top-most hit upwards: enter and exit as the pointer
// crosses objects, down on press, potential drag; begin drag once the pointer has
// moved PixelDragThreshold pixels from the press, then drag; on release up (to
// the object that took the press), click when released over the same click
// handler with no drag taking the press over, drop under the pointer after a
// drag, and end drag. A drag handled by another object than the press cancels
// the press (an up is sent and no click follows); when one object handles both,
// the click still comes and PointerEventData::Dragging tells it a drag happened.
// Wheel movement goes as scroll to the object under the mouse.
class EventSystem : public Component {
public:
    int PixelDragThreshold = 10;
    // Presses on the same object closer together than this count as a multiple click.
    float MultiClickTime = 0.3f;

    static EventSystem* Current(Runtime& runtime);

    // Every UI object under the point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer was over a UI object at its last event.
    bool IsPointerOverGameObject(int pointerId = Input::MousePointerId) const;
    // The pointer's data as of its last event; null for a pointer never seen.
    const PointerEventData* PointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData Data;
        bool Pressed = false;
    };

    void Process(const PointerInputEvent& event);
    void Press(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Release(PointerState& state, Vector2 position, bool canceled);
    void ScrollAt(Vector2 position, Vector2 delta);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Locate(PointerEventData& data, Vector2 position);
    void DropStates();

    std::map<int, PointerState> states;
    bool processing = false;
    bool dropStatesPending = false;
};

} // namespace engine
