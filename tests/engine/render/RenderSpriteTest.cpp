#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace render_test {
namespace {

constexpr Color Background{0, 0, 0};
constexpr Color Red{1, 0, 0};
constexpr Color Blue{0, 0, 1};

constexpr Color Green{0, 1, 0};

// Green on top, red below left, blue below right: shows how a sprite was turned or mirrored.
std::string QuartersSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
           "<rect width=\"20\" height=\"10\" fill=\"#00ff00\"/>"
           "<rect y=\"10\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
           "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";
}

class RenderSprite : public RenderFixture {
protected:
    // A 200 x 200 unit sprite at the centre of a 540 x 960 screen: 100 x 100 pixels around (270, 480).
    Image& AddCentred(const std::string& svg) {
        GameObject& canvas = MakeCanvas(Persistent());
        GameObject& sprite = canvas.CreateChild("Sprite");
        sprite.GetTransform().SetSizeDelta({200, 200});
        Image& image = sprite.AddComponent<Image>();
        image.SetSprite(temp.Write("sprite.svg", svg));
        return image;
    }
    PixelBuffer Draw() {
        scene.Render(driver.Runtime, renderer, Background);
        return renderer.ReadPixels();
    }

    SoftwareRenderer renderer{540, 960};
    SceneRenderer scene;
};

struct TurnCase {
    const char* Name;
    float Degrees;
    Vector2 Scale;
    Color LowerLeft, LowerRight, UpperLeft, UpperRight; // the quarters of the screen it covers
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.Name; }

class RenderSpriteTurn : public RenderSprite, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RenderSpriteTurn, KeepsItsOrientation) {
    const TurnCase& turn = GetParam();
    Image& image = AddCentred(QuartersSvg());
    image.GetTransform().SetLocalEulerAngles({0, 0, turn.Degrees});
    image.GetTransform().SetLocalScale({turn.Scale.x, turn.Scale.y, 1});

    PixelBuffer frame = Draw();

    EXPECT_TRUE(PixelIs(frame, 245, 455, turn.LowerLeft, 8));
    EXPECT_TRUE(PixelIs(frame, 295, 455, turn.LowerRight, 8));
    EXPECT_TRUE(PixelIs(frame, 245, 505, turn.UpperLeft, 8));
    EXPECT_TRUE(PixelIs(frame, 295, 505, turn.UpperRight, 8));
}

// Positive angles turn counter-clockwise, as world space is y-up.
INSTANTIATE_TEST_SUITE_P(RenderTurns, RenderSpriteTurn,
                         ::testing::Values(TurnCase{"upright", 0, {1, 1}, Red, Blue, Green, Green},
                                           TurnCase{"quarter", 90, {1, 1}, Green, Red, Green, Blue},
                                           TurnCase{"half", 180, {1, 1}, Green, Green, Blue, Red},
                                           TurnCase{"mirrored", 0, {-1, 1}, Blue, Red, Green, Green},
                                           TurnCase{"upside down", 0, {1, -1}, Green, Green, Red, Blue},
                                           TurnCase{"mirrored quarter", 90, {-1, 1}, Green, Blue, Green, Red}));

TEST_F(RenderSprite, TurnedSpriteLeavesItsCornersTransparent) {
    // Opaque all over, so it is copied without blending when upright.
    Image& image = AddCentred(SolidSvg(20, 20, "#ffffff"));
    image.GetTransform().SetLocalEulerAngles({0, 0, 45});

    PixelBuffer frame = Draw();

    EXPECT_TRUE(PixelIs(frame, 270, 480, Color::White()));
    EXPECT_TRUE(PixelIs(frame, 270, 545, Color::White())); // a tip of the diamond
    EXPECT_TRUE(PixelIs(frame, 225, 525, Background));     // the unturned square's corner
    EXPECT_TRUE(PixelIs(frame, 315, 435, Background));
}

TEST_F(RenderSprite, TintLooksTheSameEveryFrame) {
    // The first frames modulate the tint, later ones draw a copy with it baked in;
    // the two blend through different blitters, which may round a level apart.
    Image& image = AddCentred(SolidSvg(20, 20, "#ffffff"));
    image.SetColor({1, 0.5f, 0.25f, 0.5f});

    PixelBuffer first = Draw();
    EXPECT_TRUE(PixelIs(first, 270, 480, {0.5f, 0.25f, 0.125f}, 2));
    for (int frame = 2; frame <= 4; ++frame) {
        PixelBuffer later = Draw();
        int largest = 0;
        for (size_t i = 0; i < later.Rgba.size(); ++i) largest = std::max(largest, std::abs(later.Rgba[i] - first.Rgba[i]));
        EXPECT_LE(largest, 1) << "frame " << frame;
    }
}

TEST_F(RenderSprite, FadeShowsTheBackgroundThroughAnOpaqueSprite) {
    Image& image = AddCentred(SolidSvg(20, 20, "#ffffff"));
    for (float alpha : {0.75f, 0.5f, 0.25f, 1.f}) {
        image.SetColor({1, 1, 1, alpha});
        EXPECT_TRUE(PixelIs(Draw(), 270, 480, {alpha, alpha, alpha}, 2)) << "alpha " << alpha;
    }
}

} // namespace
} // namespace render_test
