/*
 * Presses and drags a slider with a simulated pointer and checks its value, the change events it
 * raises and where its fill and handle end up. The fixture builds one horizontal slider and
 * records each notified value, so a test can tell a silent change from an announced one. Expected
 * values come from the track's geometry: 800 units wide, starting at x 140.
 */
#include "UiTestScene.h"

#include <cmath>

namespace ui_test {
namespace {

class UiInteractiveSlider : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        slider = &MakeSlider("Volume", {140, 900, 800, 40});
        // The listener is added once the slider is built, so values starts empty for the test.
        slider->OnValueChanged.Add([this](float v) { values.push_back(v); });
    }
    // Canvas point at a share of the track, at its mid-height 900 + 20. Track(0.25f) is x 140 +
    // 800 * 0.25 = 340.
    Vector2 Track(float fraction) const { return {140 + 800 * fraction, 920}; }
    float HandleCentreX() const { return testing_support::PointerDriver::CentreOf(*slider->HandleRect).x; }

    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(UiInteractiveSlider, PressingTheTrackJumpsThereAndPlacesFillAndHandle) {
    pointer.Click(*canvas, Track(0.25f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.25f}));
    EXPECT_EQ(slider->FillRect->GetTransform().AnchorMax(), (Vector2{0.25f, 1}));
    EXPECT_EQ(slider->FillRect->GetTransform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(HandleCentreX(), 340);
    // The fill runs from 140 to 340, so its centre is 240.
    EXPECT_FLOAT_EQ(testing_support::PointerDriver::CentreOf(*slider->FillRect).x, 240) << "the fill covers the track up to the value";
}

TEST_F(UiInteractiveSlider, DraggingTheHandleKeepsTheGrabPointAndClampsAtTheEnds) {
    slider->SetValueWithoutNotify(0.5f);
    ASSERT_FLOAT_EQ(HandleCentreX(), 540);
    pointer.Down(*canvas, {550, 920}); // on the handle, 10 right of its centre: no jump
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    pointer.Move(*canvas, {553, 920}); // sliders drag from the first unit of movement
    // The grab offset of 10 is taken off before the track's start: (553 - 10 - 140) / 800 =
    // 0.50375.
    EXPECT_FLOAT_EQ(slider->Value(), (553.f - 10 - 140) / 800);
    pointer.Move(*canvas, {650, 900});
    EXPECT_FLOAT_EQ(slider->Value(), 0.625f);
    EXPECT_FLOAT_EQ(HandleCentreX(), 640);
    pointer.Move(*canvas, {2000, 920});
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    pointer.Move(*canvas, {-50, 920});
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    pointer.Up(*canvas, {-50, 920});
    // One event for each of the four moves; the press on the handle and the release at an
    // unchanged place add none.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(UiInteractiveSlider, WholeNumbersRoundAndTheRangeClamps) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // 0.34 of the range 0 to 10 is 3.4, which rounds to 3.
    pointer.Click(*canvas, Track(0.34f));
    EXPECT_EQ(slider->Value(), 3);
    slider->SetValue(7.6f);
    EXPECT_EQ(slider->Value(), 8);
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value(), 0);
    slider->SetValue(0.2f); // rounds to what it already is
    EXPECT_EQ(values, (std::vector<float>{3, 8, 0}));

    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(HandleCentreX(), 540);
}

TEST_F(UiInteractiveSlider, ANonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    pointer.Drag(*canvas, Track(0.2f), Track(0.8f), 3);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(values.empty());
}

struct DirectionCase {
    Slider::Direction Direction;
    float Expected;
    Vector2 FillMin, FillMax;
};

TEST_F(UiInteractiveSlider, EachDirectionReadsItsOwnAxisAndEnd) {
    const DirectionCase cases[] = {
        {Slider::Direction::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}},
        {Slider::Direction::RightToLeft, 0.75f, {0.25f, 0}, {1, 1}},
        {Slider::Direction::BottomToTop, 0.75f, {0, 0}, {1, 0.75f}},
        {Slider::Direction::TopToBottom, 0.25f, {0, 0.75f}, {1, 1}},
    };
    Slider& square = MakeSlider("Square", {140, 100, 800, 800});
    for (const DirectionCase& c : cases) {
        // None of the expected values is 0.5, so a click that did nothing would be noticed.
        square.SetValueWithoutNotify(0.5f);
        square.SetDirection(c.Direction);
        // The square spans 140 to 940 across and 100 to 900 up, so this point reads as 0.25 or
        // 0.75 depending on the axis and the end counted from.
        pointer.Click(*canvas, {140 + 200, 100 + 600}); // a quarter across, three quarters up
        EXPECT_FLOAT_EQ(square.Value(), c.Expected) << static_cast<int>(c.Direction);
        EXPECT_EQ(square.FillRect->GetTransform().AnchorMin(), c.FillMin) << static_cast<int>(c.Direction);
        EXPECT_EQ(square.FillRect->GetTransform().AnchorMax(), c.FillMax) << static_cast<int>(c.Direction);
    }
}

} // namespace
} // namespace ui_test
