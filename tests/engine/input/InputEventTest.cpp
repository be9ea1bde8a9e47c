/*
 * Checks how pointer input is routed to objects: which target is hit, how events climb to an
 * ancestor, what counts as a click, and what happens when the event system or a handler
 * interferes. Recorders placed on objects write "Name:Event" lines to the shared journal, and
 * tests compare it after a scripted gesture. Small handler components stand in for awkward cases:
 * one shuts the event system, one throws and one destroys its own object.
 */
#include "InputTestScene.h"

#include "engine/core/Log.h"
#include "engine/input/InputBlocker.h"
#include "engine/ui/CanvasGroup.h"

#include <stdexcept>

namespace input_test {
namespace {

using Journal = std::vector<std::string>;

class InputEvents : public InputScene {};

TEST_F(InputEvents, AClickReachesOnlyTheTopMostTarget) {
    Record(PlaceImage(*canvasObject, "Below", {100, 100, 400, 400}));
    Record(PlaceImage(*canvasObject, "Above", {200, 200, 400, 400}));

    // This point lies inside both images, and the one added later is on top; (150, 150) further
    // down is inside the lower one alone.
    pointer.Click(*canvas, {300, 300});
    EXPECT_EQ(journal, (Journal{"Above:Enter", "Above:Down", "Above:Up", "Above:Click", "Above:Exit"}));

    journal.clear();
    pointer.Click(*canvas, {150, 150});
    EXPECT_EQ(journal, (Journal{"Below:Enter", "Below:Down", "Below:Up", "Below:Click", "Below:Exit"}));
}

struct BlockCase {
    const char* Name;
    bool BlocksRaycasts;
    bool Blocker; // an InputBlocker instead of an image on the popup
    Journal Expected;
};

TEST_F(InputEvents, APopupStopsClicksUnlessItsGroupLetsThemThrough) {
    // The popup covers the whole canvas, so the button can get the click only when the group lets
    // rays through.
    const BlockCase cases[] = {
        {"blocking group", true, false, {"Popup:Click"}},
        {"group letting rays through", false, false, {"Button:Click"}},
        {"input blocker", true, true, {}},
    };
    Record(PlaceImage(*canvasObject, "Button", {100, 100, 300, 300}));
    for (const BlockCase& c : cases) {
        GameObject& popup = Place(*canvasObject, "Popup", {0, 0, 1080, 1920});
        popup.AddComponent<CanvasGroup>().BlocksRaycasts = c.BlocksRaycasts;
        if (c.Blocker) {
            // The blocker eats the events, so even its own parent hears nothing.
            popup.AddComponent<InputBlocker>();
            // Recording on the parent would reveal a click that climbed past the blocker.
            Record(*canvasObject);
        } else {
            popup.AddComponent<Image>();
            Record(popup);
        }
        journal.clear();
        pointer.Click(*canvas, {200, 200});
        Journal clicks;
        for (const auto& line : journal)
            if (line.ends_with(":Click")) clicks.push_back(line);
        EXPECT_EQ(clicks, c.Expected) << c.Name;
        // The popup has to be gone before the next case adds another one of the same name.
        driver.Runtime.DestroyImmediate(popup);
        // Present only after the blocker case. Left in place, it could add clicks to a later case.
        if (auto* r = canvasObject->GetComponent<Recorder>()) driver.Runtime.Destroy(*r);
        // Destroy does not take effect at once, so a frame is run to complete it.
        driver.Step();
    }
}

TEST_F(InputEvents, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    GameObject& card = PlaceImage(*canvasObject, "Card", {100, 100, 500, 500});
    Record(card);
    GameObject& row = PlaceImage(card, "Row", {0, 0, 500, 200});
    Record(row);
    // Has no recorder, so what hits the icon must climb to the row.
    GameObject& icon = PlaceImage(row, "Icon", {0, 0, 100, 100});

    pointer.Click(*canvas, {150, 150});
    EXPECT_EQ(journal, (Journal{"Row:Enter", "Card:Enter", "Row:Down", "Row:Up", "Row:Click", "Row:Exit", "Card:Exit"}))
        << "enter and exit go to each object the pointer crosses; the rest stops at the nearest handler";
    const Seen* click = row.GetComponent<Recorder>()->Last("Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Press, &row) << "the press belongs to the handler, not to the icon that was hit";
    EXPECT_EQ(events->PointerData(0)->LastPress.Get(), &row);
    // The raycast result keeps the object that was really hit, while LastPress above holds the one
    // that handled the press.
    EXPECT_EQ(events->PointerData(0)->PointerPressRaycast.Get(), &icon);
}

TEST_F(InputEvents, AClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    Record(PlaceImage(*canvasObject, "B", {200, 0, 100, 100}));

    pointer.Down(*canvas, {50, 50});
    // Leaves A and enters B while the press still belongs to A.
    pointer.Move(*canvas, {250, 50});
    pointer.Up(*canvas, {250, 50});
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}))
        << "up goes to the pressed object, and there is no click anywhere";

    journal.clear();
    pointer.Down(*canvas, {50, 50});
    pointer.Move(*canvas, {52, 150}); // off A and back, within the drag threshold of nothing that drags
    pointer.Move(*canvas, {55, 55});
    pointer.Up(*canvas, {55, 55});
    // A finger that lifts also stops hovering, so Exit comes after the Click.
    EXPECT_EQ(journal.back(), "A:Exit");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A:Click"), journal.end());
}

TEST_F(InputEvents, PressesCloseTogetherCountAsAMultipleClick) {
    Recorder& r = Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    // Gives 0 until a click has been recorded.
    auto lastClickCount = [&] { return r.Last("Click") ? r.Last("Click")->ClickCount : 0; };
    pointer.Click(*canvas, {50, 50});
    EXPECT_EQ(lastClickCount(), 1);
    pointer.Click(*canvas, {50, 50}); // two frames later
    EXPECT_EQ(lastClickCount(), 2);
    // Half a second is too long a gap for a multiple click, so the count starts again at 1.
    driver.StepSeconds(0.5);
    pointer.Click(*canvas, {50, 50});
    EXPECT_EQ(lastClickCount(), 1);
}

TEST_F(InputEvents, ADisabledEventSystemDeliversNothingAndIgnoresPressesHeldAcrossItsReturn) {
    Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    events->SetEnabled(false);
    pointer.Click(*canvas, {50, 50});
    EXPECT_TRUE(journal.empty());

    // The button is held from before the system returns, so the move and release below belong to a
    // press it did not see begin.
    pointer.Down(*canvas, {50, 50});
    events->SetEnabled(true);
    pointer.Move(*canvas, {60, 60});
    pointer.Up(*canvas, {60, 60});
    EXPECT_TRUE(journal.empty()) << "the press began while the UI was off";

    pointer.Click(*canvas, {50, 50});
    // Enter, Down, Up, Click and Exit: a fresh press works normally again.
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(InputEvents, DisablingWhilePressedDropsThePressAndLeavesTheObject) {
    Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    pointer.Down(*canvas, {50, 50});
    events->SetEnabled(false);
    // The Exit arrives during SetEnabled itself, without a frame being run, so the object is not
    // left looking hovered.
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Exit"}));
    events->SetEnabled(true);
    pointer.Up(*canvas, {50, 50});
    EXPECT_EQ(journal.size(), 3u) << "no up or click for a press the UI dropped";
}

// Closes the UI on its first click, as a touch gate does against double taps.
class Gate : public Component, public IPointerClickHandler {
public:
    Gate(EventSystem& system, int& clicks) : system(&system), clicks(clicks) {}
    void OnPointerClick(PointerEventData&) override {
        ++clicks;
        // Shuts the system while it is still handing out this frame's events.
        system->SetEnabled(false);
    }

private:
    EventSystem* system;
    int& clicks;
};

TEST_F(InputEvents, AHandlerThatShutsTheUiStopsTheRestOfTheFramesEvents) {
    int clicks = 0;
    PlaceImage(*canvasObject, "First", {0, 0, 100, 100}).AddComponent<Gate>(*events, clicks);
    PlaceImage(*canvasObject, "Second", {200, 0, 100, 100}).AddComponent<Gate>(*events, clicks);
    // Both taps are queued before a single step. The pointer helper would spread them over frames,
    // and the second tap would then meet a system already off.
    Input& input = pointer.Input();
    input.PointerDown({50, 50}, 0);
    input.PointerUp({50, 50}, 0);
    input.PointerDown({250, 50}, 1);
    input.PointerUp({250, 50}, 1);
    driver.Step();
    // The first click turns the system off, so the second tap, already queued, must be dropped.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events->Enabled());
}

TEST_F(InputEvents, OnlyTheEventSystemEnabledLastDelivers) {
    Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    // A component starts enabled, so adding it makes this system the current one.
    EventSystem& second = scene->CreateObject("Second").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(driver.Runtime), &second);
    pointer.Click(*canvas, {50, 50});
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:Click"), 1) << "not once per event system";
    // Disabling the newest system hands the role back to the earlier one.
    second.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(driver.Runtime), events);
}

class Thrower : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(InputEvents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject& a = PlaceImage(*canvasObject, "A", {0, 0, 100, 100});
    a.AddComponent<Thrower>();
    // Shares the object with the throwing handler, so the click is recorded only if the exception
    // stays confined to that one handler.
    Record(a);
    pointer.Click(*canvas, {50, 50});
    EXPECT_TRUE(log.Contains("[EventSystem] Handler on A: boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A:Click"), journal.end());
}

class SelfDestroyer : public Component, public IPointerDownHandler {
public:
    // Destroys the object in the middle of its own press, leaving the later Up and Click without a
    // receiver.
    void OnPointerDown(PointerEventData&) override { GetRuntime().Destroy(GetGameObject()); }
};

TEST_F(InputEvents, AnObjectDestroyedByItsOwnHandlerEndsThePressQuietly) {
    GameObject& a = PlaceImage(*canvasObject, "A", {0, 0, 100, 100});
    a.AddComponent<SelfDestroyer>();
    Record(PlaceImage(*canvasObject, "Under", {0, 0, 100, 100}));
    // Under was placed later and would cover A, so A is moved to the top to take the press.
    a.SetAsLastSibling();
    pointer.Down(*canvas, {50, 50});
    pointer.Move(*canvas, {90, 90});
    pointer.Up(*canvas, {90, 90});
    EXPECT_EQ(journal, (Journal{"Under:Enter", "Under:Exit"})) << "only the hover moves on to what is now on top";
    // The stored press refers weakly to its object, so it reads as empty once that object is gone.
    EXPECT_FALSE(events->PointerData(0)->PointerPress);
}

TEST_F(InputEvents, TheMouseHoversBetweenPressesButAFingerLeavesOnRelease) {
    Record(PlaceImage(*canvasObject, "A", {0, 0, 100, 100}));
    pointer.PointerId = Input::MousePointerId;
    pointer.Move(*canvas, {50, 50});
    EXPECT_EQ(journal, (Journal{"A:Enter"}));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    pointer.Click(*canvas, {50, 50});
    // The pointer is still inside, so no Exit follows the Click as it does for a finger.
    EXPECT_EQ(journal.back(), "A:Click") << "the mouse stays over A";
    pointer.Move(*canvas, {500, 500});
    EXPECT_EQ(journal.back(), "A:Exit");
    EXPECT_FALSE(events->IsPointerOverGameObject());

    journal.clear();
    // Any other pointer id is treated as a finger, which must leave A on release although it did
    // not move.
    pointer.Input().PointerDown({50, 50}, 3);
    driver.Step();
    pointer.Input().PointerUp({50, 50}, 3);
    driver.Step();
    EXPECT_EQ(journal, (Journal{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(InputEvents, TheWheelScrollsWhatIsUnderTheMouse) {
    Recorder& r = Record(PlaceImage(*canvasObject, "List", {0, 0, 500, 500}));
    pointer.PointerId = Input::MousePointerId;
    pointer.Move(*canvas, {100, 100});
    // A scroll carries no position of its own; the target is found from the mouse's last one,
    // (100, 100).
    pointer.Input().Scroll({0, 2});
    driver.Step();
    EXPECT_EQ(journal.back(), "List:Scroll");
    EXPECT_EQ(r.Events.back().Position, (Vector2{100, 100}));
}

} // namespace
} // namespace input_test
