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
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace input_test {

using namespace engine;

// What a handler saw, copied out of the event data.
struct Seen {
    std::string What;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    int ClickCount = 0;
    bool Dragging = false;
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
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }

    std::vector<Seen> Events;

    const Seen* Last(const std::string& what) const {
        for (auto it = Events.rbegin(); it != Events.rend(); ++it)
            if (it->What == what) return &*it;
        return nullptr;
    }

protected:
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(name + ":" + what);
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
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnDrop(PointerEventData& e) override { Note("Drop", e); }
};

// A loaded scene with a canvas fitted to a 1080 x 1920 screen and an event system.
class InputScene : public ::testing::Test {
protected:
    void SetUp() override {
        driver.Runtime.Scenes().Register("Input", [](Scene&) {}, 0);
        driver.Runtime.Scenes().LoadScene("Input");
        driver.Step();
        scene = driver.Runtime.Scenes().ActiveScene();
        ASSERT_NE(scene, nullptr);
        canvasObject = &MakeCanvas("Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
        events = &scene->CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& root = scene->CreateObject(name);
        Canvas& c = root.AddComponent<Canvas>();
        c.SetSortOrder(sortOrder);
        c.FitScreen(Input::DefaultScreenSize);
        return root;
    }

    // A child placed by its lower-left corner in its parent's rect.
    static GameObject& Place(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& child = parent.CreateChild(name);
        Transform& t = child.GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({rect.x, rect.y});
        t.SetSizeDelta({rect.width, rect.height});
        return child;
    }
    static GameObject& PlaceImage(GameObject& parent, const std::string& name, Rect rect) {
        GameObject& child = Place(parent, name, rect);
        child.AddComponent<Image>();
        return child;
    }
    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(journal, object.Name()); }
    DragRecorder& RecordDrags(GameObject& object) { return object.AddComponent<DragRecorder>(journal, object.Name()); }

    std::vector<std::string> HitNames(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events->RaycastAll(point)) names.push_back(hit.Get()->Name());
        return names;
    }

    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> journal;
};

} // namespace input_test
