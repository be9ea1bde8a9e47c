/*
 * Base for the input tests: components that log the pointer events they receive, and a fixture
 * that places images and attaches these loggers to objects. Each handler passes its event to Note,
 * which writes it twice. The short line goes to the fixture's journal, shared by its recorders,
 * and shows the order of events across objects. The detailed copy goes to the recorder's own
 * Events, where Last finds the newest one of a kind.
 */
#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/UiSceneFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace input_test {

using namespace engine;

// What a handler saw, copied out of the event data.
struct Seen {
    // The bare event name without the object's name, as Last expects it.
    std::string What;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    int ClickCount = 0;
    bool Dragging = false;
    // Plain pointers as they were when the event came. They keep nothing alive, so do not
    // dereference them once the object may have been destroyed.
    GameObject* Press = nullptr;
    GameObject* Drag = nullptr;
};

// Writes the pointer events it gets into a journal as "Name:Event". It does not
// drag, so presses on it stay clicks however the pointer moves.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IScrollHandler {
public:
    // Keeps a reference to the journal, which must stay alive for as long as events can arrive.
    // The name is the recorder's own copy, so renaming the object later does not change its
    // entries.
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }

    std::vector<Seen> Events;

    // Searches from the newest entry back and gives null if there was no such event. The pointer
    // leads into Events, so the next event noted can invalidate it.
    const Seen* Last(const std::string& what) const {
        for (auto it = Events.rbegin(); it != Events.rend(); ++it)
            if (it->What == what) return &*it;
        return nullptr;
    }

protected:
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(name + ":" + what);
        // The values follow the order of the fields in Seen; a field added there needs its value
        // at the same place here.
        Events.push_back({what, e.Position, e.Delta, e.PressPosition, e.ClickCount, e.Dragging, e.PointerPress.Get(),
                          e.PointerDrag.Get()});
    }

private:
    std::vector<std::string>& journal;
    std::string name;
};

// A recorder that also drags and takes drops.
class DragRecorder : public Recorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    using Recorder::Recorder;
    // Noted in the same journal as the inherited events, so tests can check how drags and presses
    // interleave.
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnDrop(PointerEventData& e) override { Note("Drop", e); }
};

// The shared UI scene plus recorders of the events objects receive.
class InputScene : public testing_support::UiSceneFixture {
protected:
    // The image is what lets a raycast hit the rect; a bare placed object is passed over. The
    // child is returned so that calls can nest.
    static GameObject& PlaceImage(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& child = Place(parent, name, rect);
        child.AddComponent<Image>();
        return child;
    }
    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(journal, object.Name()); }
    DragRecorder& RecordDrags(GameObject& object) { return object.AddComponent<DragRecorder>(journal, object.Name()); }

    // Keeps the order of the event system, topmost first, so tests can check order as well as
    // presence.
    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events->RaycastAll(point)) names.push_back(hit.Get()->Name());
        return names;
    }

    // Nothing here empties it between steps, so entries pile up until the test itself clears them.
    std::vector<std::string> journal;
};

} // namespace input_test
