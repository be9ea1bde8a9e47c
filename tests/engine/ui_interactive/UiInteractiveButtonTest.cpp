/*
 * Drives buttons with simulated pointer input and checks when OnClick fires and how the button
 * looks in each state. The fixture adds a click counter to the shared scene, and a test hooks its
 * button up with Count before sending input. Pointer positions are canvas units, so a button
 * placed at {340, 860, 400, 200} covers x 340 to 740 and y 860 to 1060. Tint checks depend on time
 * and move the clock through the driver between assertions.
 */
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace ui_test {
namespace {

class UiInteractiveButton : public UiScene {
protected:
    // The listener captures the fixture and adds to one counter, so expected values in a test are
    // running totals, not counts per click.
    void Count(Button& button) {
        button.OnClick.Add([this] { ++clicks; });
    }
    int clicks = 0;
};

TEST_F(UiInteractiveButton, AClickOnTheButtonOrItsLabelRaisesOnClickOnce) {
    Button& button = MakeButton("Play", {340, 860, 400, 200});
    Count(button);
    pointer.Click(*canvas, {540, 960});
    EXPECT_EQ(clicks, 1);
    pointer.Click(button.GetGameObject());
    EXPECT_EQ(clicks, 2);
    pointer.Click(*canvas, {100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInteractiveButton, ClicksLandOnTheSameButtonOnASmallerScreen) {
    // On a 540 x 960 screen the canvas is drawn at half scale; reference coordinates still find the button.
    testing_support::PointerDriver half(driver, {540, 960});
    Button& button = MakeButton("Play", {340, 860, 400, 200});
    Count(button);
    // The factor is 540 / 1080 = 0.5, so (540, 960) in the canvas becomes (270, 480) on screen.
    EXPECT_EQ(half.ToScreen(*canvas, {540, 960}), (Vector2{270, 480}));
    // The button's left edge is at 340: 360 lies 20 units inside it and 330 lies 10 outside. Sent
    // unscaled, (360, 880) would mean canvas point (720, 1760), well above the button.
    half.Click(*canvas, {360, 880});
    EXPECT_EQ(clicks, 1);
    half.Click(*canvas, {330, 880});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInteractiveButton, ReleasingOffTheButtonCancelsTheClick) {
    Button& button = MakeButton("Play", {340, 860, 400, 200});
    Count(button);
    pointer.Down(*canvas, {540, 960});
    // The button ends at y 1060, so 1300 is off it when the pointer comes up.
    pointer.Move(*canvas, {540, 1300});
    pointer.Up(*canvas, {540, 1300});
    EXPECT_EQ(clicks, 0);

    pointer.Down(*canvas, {100, 100}); // pressed elsewhere, released on the button
    pointer.Move(*canvas, {540, 960});
    pointer.Up(*canvas, {540, 960});
    EXPECT_EQ(clicks, 0);
}

// Gate runs on a fresh button and its panel just before the click. Fires states both expectations:
// whether the click arrives and whether the button stays out of the Disabled state.
struct GateCase {
    const char* Name;
    std::function<void(Button&, GameObject& panel)> Gate;
    bool Fires;
};

TEST_F(UiInteractiveButton, AButtonThatIsNotInteractableDoesNotFire) {
    const GateCase cases[] = {
        {"interactable", [](Button&, GameObject&) {}, true},
        {"own flag off", [](Button& b, GameObject&) { b.SetInteractable(false); }, false},
        {"group above not interactable", [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>().Interactable = false; }, false},
        {"group disabled", [](Button&, GameObject& p) {
             auto& g = p.AddComponent<CanvasGroup>();
             g.Interactable = false;
             // A group that is switched off no longer blocks, although its Interactable flag is
             // still false.
             g.SetEnabled(false);
         }, true},
        {"own group ignores the one above", [](Button& b, GameObject& p) {
             p.AddComponent<CanvasGroup>().Interactable = false;
             // The button's own group cuts the search upwards, so the panel's flag does not reach
             // it.
             b.GetGameObject().AddComponent<CanvasGroup>().IgnoreParentGroups = true;
         }, true},
        {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, false},
    };
    for (const GateCase& c : cases) {
        GameObject& panel = Place(*canvasObject, "Panel", {0, 0, 1080, 1920});
        GameObject& object = Place(panel, "Button", {100, 100, 300, 150});
        AddImage(object, Color::White());
        Button& button = object.AddComponent<Button>();
        int fired = 0;
        button.OnClick.Add([&] { ++fired; });
        c.Gate(button, panel);
        pointer.Click(*canvas, {250, 175});
        EXPECT_EQ(fired == 1, c.Fires) << c.Name;
        EXPECT_EQ(button.CurrentState() == Button::SelectionState::Disabled, !c.Fires) << c.Name;
        // Every case clicks the same spot, so the panel must go before the next one is placed
        // there. This also removes the listener while the counter it refers to still exists.
        driver.Runtime.DestroyImmediate(panel);
    }
}

TEST_F(UiInteractiveButton, PressingTintsTheImageAtOnceAndReleasingFadesBack) {
    Button& button = MakeButton("Play", {340, 860, 400, 200}, {1, 0.5f, 0.5f, 1});
    Image& image = *button.GetGameObject().GetComponent<Image>();
    button.Colors.Pressed = {0.5f, 0.5f, 0.5f, 1};
    button.Colors.FadeDuration = 0.1f;

    // In the frame of the press, so even the quickest tap is seen.
    pointer.Down(*canvas, {540, 960});
    EXPECT_EQ(button.CurrentState(), Button::SelectionState::Pressed);
    // The tint multiplies the image's own colour: {1, 0.5, 0.5} times 0.5 gives {0.5, 0.25, 0.25}.
    EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.25f, 0.25f, 1}));
    driver.StepSeconds(0.1);
    EXPECT_EQ(image.GetColor(), (Color{0.5f, 0.25f, 0.25f, 1}));

    pointer.Up(*canvas, {540, 960});
    EXPECT_EQ(button.CurrentState(), Button::SelectionState::Normal);
    // Some of the fade has already run when Up returns, so red is strictly between the pressed 0.5
    // and the resting 1.
    Color halfway = image.GetColor();
    EXPECT_GT(halfway.r, 0.5f);
    EXPECT_LT(halfway.r, 1.f);
    driver.StepSeconds(0.1);
    EXPECT_EQ(image.GetColor(), (Color{1, 0.5f, 0.5f, 1}));

    // A colour set by the game while at rest is kept under the next tint.
    image.SetColor({0, 1, 0, 1});
    button.SetInteractable(false);
    driver.StepSeconds(0.2);
    // The new green is the base now: 1 times the disabled tint gives 0.78, and alpha drops to 0.5.
    // Enabling the button again must bring back exactly the colour that was set.
    EXPECT_EQ(image.GetColor(), (Color{0, 0.78f, 0, 0.5f}));
    button.SetInteractable(true);
    driver.StepSeconds(0.2);
    EXPECT_EQ(image.GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(UiInteractiveButton, PressScaleShrinksWhilePressedAndOverTheButton) {
    Button& button = MakeButton("Play", {340, 860, 400, 200});
    button.TransitionMode = Button::Transition::Scale;
    button.Colors.FadeDuration = 0;
    Transform& t = button.GetTransform();
    // A resting scale other than 1 shows that the press multiplies it, 2 * 0.95 = 1.9, and that
    // release restores 2 and not 1.
    t.SetLocalScale({2, 2, 1});
    Image& image = *button.GetGameObject().GetComponent<Image>();
    Color before = image.GetColor();

    pointer.Down(*canvas, {540, 960});
    EXPECT_EQ(t.LocalScale(), (Vector3{1.9f, 1.9f, 1}));
    pointer.Move(*canvas, {540, 1700}); // off the button: not pressed any more
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 1}));
    pointer.Move(*canvas, {540, 960});
    EXPECT_EQ(t.LocalScale(), (Vector3{1.9f, 1.9f, 1}));
    // The scale is checked with no step in between, so disabling must restore it at once and not
    // on the next update.
    button.SetEnabled(false); // switched off mid-press: back to rest
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 1}));
    pointer.Up(*canvas, {540, 960});
    EXPECT_EQ(image.GetColor(), before) << "a scale transition leaves the colour alone";
}

} // namespace
} // namespace ui_test
