#include "UiRenderSupport.h"

#include "engine/input/Raycaster.h"
#include "engine/ui/InvertedMask.h"
#include "engine/ui/Mask.h"

namespace ui_test {
namespace {

constexpr Color Red{1, 0, 0};
constexpr Color Blue{0, 0, 1};
constexpr Color White{1, 1, 1};

class UiMask : public UiRenderFixture {
protected:
    GameObject* TopAt(float x, float y) { return Raycaster::RaycastTop(driver.Runtime, {x, y}).Get(); }
};

TEST_F(UiMask, ClipsWhatComesAfterItAndNests) {
    // The outer mask's own image is added before the mask, so it is not clipped.
    GameObject& outer = Place(*canvasObject, "Outer", {100, 100, 600, 600});
    outer.AddComponent<Image>().SetColor(Blue);
    outer.AddComponent<Mask>();
    Image& spill = AddImage(outer, "Spill", {-50, -50, 800, 800}, Red);
    GameObject& inner = Place(outer, "Inner", {300, 300, 500, 500});
    inner.AddComponent<Mask>();
    AddImage(inner, "Deep", {-400, -400, 1000, 1000}, White);
    AddImage(*canvasObject, "After", {0, 900, 200, 200}, Blue);

    PixelBuffer frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 80, 400, Background));  // spill cut at the outer mask
    EXPECT_TRUE(PixelIs(frame, 200, 200, Red));
    EXPECT_TRUE(PixelIs(frame, 500, 500, White));      // inside both
    EXPECT_TRUE(PixelIs(frame, 650, 650, White));
    EXPECT_TRUE(PixelIs(frame, 720, 720, Background)); // inside the inner rect, outside the outer
    EXPECT_TRUE(PixelIs(frame, 350, 350, Red));        // outside the inner mask
    EXPECT_TRUE(PixelIs(frame, 100, 1000, Blue));      // nothing after the masks is clipped

    // Hits outside a mask do not reach what it hides there.
    EXPECT_EQ(TopAt(200, 200), &spill.GetGameObject());
    EXPECT_EQ(TopAt(80, 400), nullptr);
    EXPECT_EQ(TopAt(720, 720), nullptr);
    EXPECT_EQ(TopAt(500, 500)->Name(), "Deep");
}

TEST_F(UiMask, InvertedMaskDrawsAroundItsHoleAndLetsHitsThrough) {
    Image& button = AddImage(*canvasObject, "Button", {400, 400, 200, 100}, Blue);
    GameObject& tutorial = canvasObject->CreateChild("Tutorial");
    tutorial.GetTransform().StretchToParent();
    auto& mask = tutorial.AddComponent<InvertedMask>();
    mask.Hole = Weak<GameObject>(&button.GetGameObject());
    Image& dim = AddImage(tutorial, "Dim", {0, 0, 1080, 1920}, {0, 0, 0, 0.5f});

    PixelBuffer frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 500, 450, Blue));
    EXPECT_TRUE(PixelIs(frame, 401, 401, Blue));
    EXPECT_TRUE(PixelIs(frame, 399, 450, Mix(Color::Black(), Background, 0.5f)));
    EXPECT_TRUE(PixelIs(frame, 500, 1500, Mix(Color::Black(), Background, 0.5f)));
    EXPECT_TRUE(PixelIs(frame, 900, 100, Mix(Color::Black(), Background, 0.5f)));
    // The button can be pressed through the hole, nothing else through the dim.
    EXPECT_EQ(TopAt(500, 450), &button.GetGameObject());
    EXPECT_EQ(TopAt(300, 450), &dim.GetGameObject());

    // Without a hole object the mask's own rect is the hole.
    mask.Hole.Reset();
    tutorial.GetTransform().SetAnchors({0, 0}, {0, 0});
    tutorial.GetTransform().SetPivot({0, 0});
    tutorial.GetTransform().SetSizeDelta({300, 300});
    frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 150, 150, Background));
    EXPECT_TRUE(PixelIs(frame, 450, 450, Mix(Color::Black(), Blue, 0.5f)));
}

TEST_F(UiMask, HoleInsideARectMaskKeepsBoth) {
    GameObject& window = Place(*canvasObject, "Window", {100, 100, 400, 400});
    window.AddComponent<Mask>();
    GameObject& cut = Place(window, "Cut", {100, 100, 200, 200});
    auto& hole = cut.AddComponent<InvertedMask>();
    hole.Hole.Reset();
    AddImage(cut, "Paint", {-300, -300, 1000, 1000}, Red);

    PixelBuffer frame = Draw();
    EXPECT_TRUE(PixelIs(frame, 150, 150, Red));        // inside the window, outside the hole
    EXPECT_TRUE(PixelIs(frame, 300, 300, Background)); // in the hole
    EXPECT_TRUE(PixelIs(frame, 50, 300, Background));  // outside the window
    EXPECT_TRUE(PixelIs(frame, 600, 600, Background));
    EXPECT_TRUE(PixelIs(frame, 450, 300, Red));
}

} // namespace
} // namespace ui_test
