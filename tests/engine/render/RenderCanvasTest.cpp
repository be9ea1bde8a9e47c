#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace render_test {
namespace {

constexpr Color Background{0, 0, 0};
constexpr Color Red{1, 0, 0};
constexpr Color Blue{0, 0, 1};

struct ScreenCase {
    int Width, Height;
    float Match;
    float Scale;
};

// A 40-unit blue square pinned to the canvas's upper-right corner.
void AddUpperRightCorner(GameObject& root) {
    GameObject& corner = root.CreateChild("UpperRight");
    corner.GetTransform().SetAnchors({1, 1}, {1, 1});
    corner.GetTransform().SetPivot({1, 1});
    corner.GetTransform().SetSizeDelta({40, 40});
    corner.AddComponent<Image>().SetColor(Blue);
}

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.Width << "x" << c.Height << " match " << c.Match; }

class RenderCanvas : public RenderFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RenderCanvas, MapsReferenceUnitsToScreenPixels) {
    const ScreenCase& screen = GetParam();
    SoftwareRenderer renderer(screen.Width, screen.Height);
    GameObject& root = MakeCanvas(Persistent());
    Canvas& canvas = *root.GetComponent<Canvas>();
    canvas.SetScreenFit(Canvas::Fit::Blend);
    canvas.SetMatch(screen.Match);
    AddImage(root, "LowerLeft", {100, 200, 200, 100}, Red);
    // It lands in the screen's corner only if the canvas covers the screen.
    AddUpperRightCorner(root);

    SceneRenderer().Render(driver.Runtime, renderer, Background);

    EXPECT_NEAR(canvas.ScaleFactor(), screen.Scale, 1e-3);
    Vector2 size = root.GetTransform().Size();
    EXPECT_NEAR(size.x * screen.Scale, screen.Width, 0.5);
    EXPECT_NEAR(size.y * screen.Scale, screen.Height, 0.5);

    PixelBuffer frame = renderer.ReadPixels();
    float s = screen.Scale;
    int x0 = static_cast<int>(std::lround(100 * s)), y0 = static_cast<int>(std::lround(200 * s));
    int x1 = static_cast<int>(std::lround(300 * s)), y1 = static_cast<int>(std::lround(300 * s));
    EXPECT_TRUE(PixelIs(frame, x0 + 1, y0 + 1, Red));
    EXPECT_TRUE(PixelIs(frame, x1 - 2, y1 - 2, Red));
    EXPECT_TRUE(PixelIs(frame, x0 - 2, y0 + 1, Background));
    EXPECT_TRUE(PixelIs(frame, x1 + 1, y1 - 2, Background));
    EXPECT_TRUE(PixelIs(frame, x0 + 1, y1 + 1, Background));
    EXPECT_TRUE(PixelIs(frame, screen.Width - 1, screen.Height - 1, Blue));
    int inset = static_cast<int>(std::lround(40 * s)) + 2;
    EXPECT_TRUE(PixelIs(frame, screen.Width - inset, screen.Height - inset, Background));
}

INSTANTIATE_TEST_SUITE_P(RenderScreens, RenderCanvas,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, 0.5f},       // the reference, halved
                                           ScreenCase{1080, 1920, 0.5f, 1.f},      // the reference itself
                                           ScreenCase{1920, 1080, 0.5f, 1.f},      // landscape: the ratios cancel
                                           ScreenCase{1920, 1080, 1.f, 0.5625f},   // landscape by height
                                           ScreenCase{1920, 1080, 0.f, 1.77778f},  // landscape by width
                                           ScreenCase{1080, 1080, 0.5f, 0.75f}));  // square

// The default fit: the whole reference stays on screen whatever the window's shape. A wider
// window puts bands at the sides, which the canvas does not cover; a taller one lends its height.
struct InsideCase {
    int Width, Height;
    float Scale;
    Vector2 Size; // reference units
};

class RenderCanvasInside : public RenderFixture, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(RenderCanvasInside, KeepsTheWholeReferenceOnScreen) {
    const InsideCase& screen = GetParam();
    SoftwareRenderer renderer(screen.Width, screen.Height);
    GameObject& root = MakeCanvas(Persistent());
    Canvas& canvas = *root.GetComponent<Canvas>();
    AddUpperRightCorner(root);

    SceneRenderer().Render(driver.Runtime, renderer, Background);

    EXPECT_NEAR(canvas.ScaleFactor(), screen.Scale, 1e-3);
    EXPECT_NEAR(root.GetTransform().Size().x, screen.Size.x, 0.5);
    EXPECT_NEAR(root.GetTransform().Size().y, screen.Size.y, 0.5);
    EXPECT_NEAR(canvas.ScreenInUnits().x * screen.Scale, screen.Width, 0.5);
    // The canvas's corner is on screen, the band beyond it is not the canvas's.
    const int band = static_cast<int>(std::lround((screen.Width - screen.Size.x * screen.Scale) / 2));
    PixelBuffer frame = renderer.ReadPixels();
    EXPECT_TRUE(PixelIs(frame, screen.Width - band - 2, screen.Height - 2, Blue));
    if (band > 2) {
        EXPECT_TRUE(PixelIs(frame, screen.Width - band + 2, screen.Height - 2, Background));
    }
}

INSTANTIATE_TEST_SUITE_P(RenderScreens, RenderCanvasInside,
                         ::testing::Values(InsideCase{540, 960, 0.5f, {1080, 1920}},      // the reference, halved
                                           InsideCase{1920, 1080, 0.5625f, {1080, 1920}}, // landscape: bands at the sides
                                           InsideCase{1080, 1080, 0.5625f, {1080, 1920}}, // square
                                           InsideCase{1080, 2400, 1.f, {1080, 2400}}));   // a tall phone: more height

TEST(RenderCanvasScale, DegenerateSizesKeepScaleOne) {
    EXPECT_EQ(Canvas::ScaleFor({0, 960}, Canvas::DefaultReferenceResolution, 0.5f), 1.f);
    EXPECT_EQ(Canvas::ScaleFor({540, 960}, {0, 0}, 0.5f), 1.f);
}

} // namespace
} // namespace render_test
