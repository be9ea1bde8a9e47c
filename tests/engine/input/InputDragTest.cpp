/*
 * Follows drags from press to release and checks which object hears which event, in what order and
 * with what pointer data. The base scene supplies the canvas, a scripted pointer and a journal of
 * "Name:Event" lines; DragRecorder also keeps a copy of the data for each event. Most tests place
 * images, play a gesture and compare the journal, while the two-finger test feeds the input
 * directly to move both pointers in one frame.
 */
#include "InputTestScene.h"

namespace input_test {
namespace {

using Journal = std::vector<std::string>;

class InputDrag : public InputScene {
protected:
    // Picks out one object's lines in their original order. The colon in the prefix keeps a name
    // from matching a longer one that starts the same way.
    Journal Only(const std::string& name) const {
        Journal out;
        for (const auto& line : journal)
            if (line.starts_with(name + ":")) out.push_back(line);
        return out;
    }
};

TEST_F(InputDrag, ADragReportsBeginDragAndEndWithPositionsAndDeltas) {
    DragRecorder& piece = RecordDrags(PlaceImage(*canvasObject, "Piece", {0, 0, 400, 400}));
    // 200 pixels in four moves makes 50 per move, so the first move already passes the drag
    // threshold.
    pointer.Drag(*canvas, {100, 100}, {300, 100}, 4);

    EXPECT_EQ(journal, (Journal{"Piece:Enter", "Piece:Down", "Piece:BeginDrag", "Piece:Drag", "Piece:Drag", "Piece:Drag",
                                "Piece:Drag", "Piece:Up", "Piece:Click", "Piece:Drop", "Piece:EndDrag", "Piece:Exit"}));
    // Indexes follow the journal above: 2 is BeginDrag, 3 to 6 are the drags, 8 is Click and 10 is
    // EndDrag.
    const auto& e = piece.Events;
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[2].Position, (Vector2{150, 100}));
    EXPECT_EQ(e[2].Delta, (Vector2{50, 0}));
    EXPECT_EQ(e[2].PressPosition, (Vector2{100, 100}));
    EXPECT_FALSE(e[2].Dragging) << "dragging is set once begin drag has been sent";
    for (int i = 0; i < 4; ++i) {
        // The first Drag reports the same position as BeginDrag, 150, because one move sends both;
        // the fourth reaches 300.
        EXPECT_EQ(e[3 + i].Position, (Vector2{150.f + 50.f * i, 100})) << i;
        EXPECT_EQ(e[3 + i].Delta, (Vector2{50, 0})) << i;
        EXPECT_TRUE(e[3 + i].Dragging);
        EXPECT_EQ(e[3 + i].Drag, &piece.GetGameObject());
    }
    EXPECT_TRUE(e[8].Dragging) << "the click after a drag on the same object says so";
    EXPECT_EQ(e[10].Position, (Vector2{300, 100}));
    EXPECT_EQ(e[10].PressPosition, (Vector2{100, 100}));
}

TEST_F(InputDrag, AReleaseAwayFromTheLastMoveDragsThereFirst) {
    DragRecorder& piece = RecordDrags(PlaceImage(*canvasObject, "Piece", {0, 0, 1080, 1920}));
    pointer.Down(*canvas, {100, 100});
    pointer.Move(*canvas, {200, 100});
    // The release point differs from the last move at (200, 100), so one more Drag with delta (60,
    // 40) is due before the drag ends.
    pointer.Up(*canvas, {260, 140});
    const Seen* last = piece.Last("Drag");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Position, (Vector2{260, 140}));
    EXPECT_EQ(last->Delta, (Vector2{60, 40}));
    EXPECT_EQ(piece.Last("EndDrag")->Position, (Vector2{260, 140}));
}

// Drags from the first movement, as a slider does.
class EagerDrag : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler {
public:
    // Sent before any movement is judged, so clearing the flag here affects the whole press.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.UseDragThreshold = false; }
    void OnBeginDrag(PointerEventData&) override { ++Begun; }
    void OnDrag(PointerEventData&) override {}
    int Begun = 0;
};

struct ThresholdCase {
    Vector2 Move;
    bool Eager;
    bool Drags;
};

TEST_F(InputDrag, ADragBeginsOncePointerIsTheThresholdAwayFromThePress) {
    // The distance is measured in a straight line and the limit is inclusive: (6, 8) is exactly 10
    // and drags, while (-7, -7) is about 9.9 and does not. Without the threshold one pixel is
    // enough, but a move of zero still begins nothing.
    const ThresholdCase cases[] = {
        {{5, 0}, false, false},  {{9.9f, 0}, false, false}, {{10, 0}, false, true},
        {{6, 8}, false, true},   {{-7, -7}, false, false},  {{0, -30}, false, true},
        {{1, 0}, true, true},    {{0, 0}, true, false},
    };
    GameObject& target = PlaceImage(*canvasObject, "Target", {0, 0, 1080, 1920});
    DragRecorder& recorder = RecordDrags(target);
    EagerDrag& eager = target.AddComponent<EagerDrag>();
    for (const ThresholdCase& c : cases) {
        // Both components sit on the same object, so just one is enabled per case; otherwise the
        // eager one would lift the threshold for the recorder too.
        eager.SetEnabled(c.Eager);
        recorder.SetEnabled(!c.Eager);
        journal.clear();
        eager.Begun = 0;
        Vector2 press{500, 500};
        pointer.Down(*canvas, press);
        pointer.Move(*canvas, press + c.Move);
        bool began = c.Eager ? eager.Begun == 1 : std::count(journal.begin(), journal.end(), "Target:BeginDrag") == 1;
        EXPECT_EQ(began, c.Drags) << c.Move.x << "," << c.Move.y << (c.Eager ? " eager" : "");
        // Ends the press so that the next case starts from a fresh one.
        pointer.Up(*canvas, press + c.Move);
    }
    // The table above is written for this value and would be wrong with another.
    EXPECT_EQ(events->PixelDragThreshold, 10);
}

TEST_F(InputDrag, ADragHandledAboveThePressTakesItOverAndCancelsTheClick) {
    GameObject& list = PlaceImage(*canvasObject, "List", {0, 0, 1080, 1920});
    RecordDrags(list);
    // The cell records presses and clicks but handles no drags, so the drag goes up to the list.
    Record(PlaceImage(list, "Cell", {0, 0, 1080, 600}));

    pointer.Drag(*canvas, {500, 300}, {500, 500}, 2);
    // The cell gets its Up as soon as the list's drag begins, before the first Drag, and so no
    // Click follows the real release.
    EXPECT_EQ(journal, (Journal{"Cell:Enter", "List:Enter", "Cell:Down", "List:BeginDrag", "Cell:Up", "List:Drag",
                                "List:Drag", "List:Drop", "List:EndDrag", "Cell:Exit", "List:Exit"}));
}

TEST_F(InputDrag, ADropGoesToTheTargetUnderThePointerWithTheDraggedObject) {
    GameObject& piece = PlaceImage(*canvasObject, "Piece", {0, 0, 200, 200});
    RecordDrags(piece);
    DragRecorder& slot = RecordDrags(PlaceImage(*canvasObject, "Slot", {600, 0, 200, 200}));

    // Steps of 200 pixels put the first move at x = 300, already outside the piece, which is why
    // its Exit comes before BeginDrag.
    pointer.Drag(*canvas, {100, 100}, {700, 100}, 3);
    EXPECT_EQ(Only("Slot"), (Journal{"Slot:Enter", "Slot:Drop", "Slot:Exit"}));
    EXPECT_EQ(Only("Piece"), (Journal{"Piece:Enter", "Piece:Down", "Piece:Exit", "Piece:BeginDrag", "Piece:Drag",
                                      "Piece:Drag", "Piece:Drag", "Piece:Up", "Piece:EndDrag"}))
        << "no click: the release was over another object";
    // The event names the dragged object, so a target can tell what was dropped on it.
    EXPECT_EQ(slot.Last("Drop")->Drag, &piece);
}

TEST_F(InputDrag, TwoFingersDragTwoObjectsAtOnce) {
    DragRecorder& left = RecordDrags(PlaceImage(*canvasObject, "Left", {0, 0, 500, 1920}));
    DragRecorder& right = RecordDrags(PlaceImage(*canvasObject, "Right", {580, 0, 500, 1920}));
    Input& input = pointer.Input();
    // Both fingers go down before the step, so one frame handles two presses, kept apart by
    // pointer id.
    input.PointerDown({100, 100}, 0);
    input.PointerDown({700, 100}, 1);
    driver.Step();
    for (int i = 1; i <= 3; ++i) {
        input.PointerMove({100, 100.f + 40 * i}, 0);
        input.PointerMove({700.f - 30 * i, 100}, 1);
        driver.Step();
    }
    // Releases happen where the last moves ended, 100 + 3 * 40 = 220 and 700 - 3 * 30 = 610, so no
    // extra Drag is sent and the counts stay at 3.
    input.PointerUp({100, 220}, 0);
    input.PointerUp({610, 100}, 1);
    driver.Step();
    EXPECT_EQ(left.Last("EndDrag")->Position, (Vector2{100, 220}));
    EXPECT_EQ(right.Last("EndDrag")->Position, (Vector2{610, 100}));
    EXPECT_EQ(left.Last("Drag")->Delta, (Vector2{0, 40}));
    EXPECT_EQ(right.Last("Drag")->Delta, (Vector2{-30, 0}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Left:Drag"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Right:Drag"), 3);
}

TEST_F(InputDrag, ACanceledTouchEndsTheDragWithoutAClickOrDrop) {
    RecordDrags(PlaceImage(*canvasObject, "Piece", {0, 0, 1080, 1920}));
    pointer.Down(*canvas, {100, 100});
    pointer.Move(*canvas, {200, 100});
    pointer.Input().PointerCancel(0);
    driver.Step();
    // The pressed object still gets Up and EndDrag, so it can undo its pressed and dragged state.
    EXPECT_EQ(journal, (Journal{"Piece:Enter", "Piece:Down", "Piece:BeginDrag", "Piece:Drag", "Piece:Up",
                                "Piece:EndDrag", "Piece:Exit"}));
}

} // namespace
} // namespace input_test
