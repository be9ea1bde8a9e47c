#include "UiRenderSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InvertedMask.h"
#include "engine/ui/Mask.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprite.h"

#include <cstdlib>
#include <filesystem>

namespace ui_test {
namespace {

constexpr Color Orange{1, 0.55f, 0.1f};
constexpr Color Green{0.2f, 0.8f, 0.3f};
constexpr Color Magenta{0.9f, 0.2f, 0.8f};
constexpr Color Yellow{1, 0.9f, 0.1f};
constexpr Color Sky{0.6f, 0.8f, 1};
constexpr Color CoinGold = Color::FromRgba8(0xff, 0xc8, 0x3d);
constexpr Color StarCentre = Color::FromRgba8(0xff, 0xe2, 0x7a);
// The block tile's face is this grey, so it takes the tint.
constexpr float TileFace = 0xe4 / 255.f;
constexpr Color TileTints[9] = {{1, 0.3f, 0.3f}, {0.3f, 1, 0.4f}, {0.3f, 0.5f, 1}, {1, 0.8f, 0.2f}, {0.7f, 0.3f, 1},
                                {0.2f, 0.9f, 0.9f}, {1, 0.5f, 0.1f}, {0.9f, 0.9f, 0.9f}, {1, 0.4f, 0.7f}};

// One scene with every widget of the UI layer, drawn at the reference size.
class UiWidgetScene : public UiRenderFixture {
protected:
    void Build() {
        // Everything is placed in canvas units from the lower-left of the safe area (the whole screen here).
        GameObject& screen = canvasObject->CreateChild("Safe");
        screen.AddComponent<SafeArea>();

        Text& title = AddText(screen, "Title", {0, 1800, 1080, 100}, "UI widgets", 72);
        title.SetBold(true);

        // Fills: horizontal, vertical, radial on a colour, radial on a sprite.
        auto filled = [&](const char* name, float x, Color color, FillMethod method, int origin, float amount) -> Image& {
            AddImage(screen, std::string(name) + " Track", {x, 1560, 200, 200}, {0.2f, 0.23f, 0.32f});
            Image& image = AddImage(screen, name, {x, 1560, 200, 200}, color);
            image.Type = ImageType::Filled;
            image.Fill = method;
            image.FillOrigin = origin;
            image.SetFillAmount(amount);
            return image;
        };
        filled("Horizontal", 40, Orange, FillMethod::Horizontal, static_cast<int>(OriginHorizontal::Left), 0.3f);
        filled("Vertical", 300, Green, FillMethod::Vertical, static_cast<int>(OriginVertical::Bottom), 0.6f);
        filled("Radial", 560, Magenta, FillMethod::Radial360, static_cast<int>(Origin360::Top), 0.25f);
        filled("Coin", 820, Color::White(), FillMethod::Radial360, static_cast<int>(Origin360::Bottom), 0.62f)
            .SetSprite(Sprite::Named("coin"));

        // A sliced panel with rich text, and a star keeping its aspect.
        Image& panel = AddImage(screen, "Panel", {40, 1260, 600, 220}, Sky);
        panel.SetSprite(Sprite::Named("panel"));
        panel.Type = ImageType::Sliced;
        Text& rich = AddText(panel.GetGameObject(), "Rich", {20, 110, 560, 100},
                             "<color=#FF3838><s>(3)</s></color> <b><size=130%><color=#00A349>4</color></size></b> "
                             "<i>boosters</i> <sprite=10>",
                             48, {0.15f, 0.18f, 0.3f});
        rich.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
        Text& combo = AddText(panel.GetGameObject(), "Combo", {20, 10, 560, 100}, "x<size=135%>3</size> <sprite=1><sprite=2> "
                              "<sprite name=\"gem\"><sprite name=\"heart\"><sprite name=\"star\">", 48, {0.15f, 0.18f, 0.3f});
        combo.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
        Image& star = AddImage(screen, "Star", {860, 1260, 200, 120}, Color::White());
        star.SetSprite(Sprite::Named("star"));
        star.PreserveAspect = true;

        // A grid of tinted block tiles.
        GameObject& grid = Place(screen, "Grid", {40, 870, 320, 320});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.CellSize = {100, 100};
        layout.Spacing = {10, 10};
        layout.Constraint = GridConstraint::FixedColumnCount;
        layout.ConstraintCount = 3;
        for (const Color& tint : TileTints) {
            Image& tile = grid.CreateChild("Tile").AddComponent<Image>();
            tile.SetSprite(Sprite::Named("block_tile"));
            tile.SetColor(tint);
        }

        // Content larger than its mask.
        GameObject& window = Place(screen, "Window", {440, 870, 300, 300});
        window.AddComponent<Image>().SetColor({0.25f, 0.25f, 0.3f});
        window.AddComponent<Mask>();
        for (int stripe = 0; stripe < 5; ++stripe)
            AddImage(window, "Stripe", {-100.f + 100 * stripe, -100, 50, 500}, stripe % 2 ? Yellow : Orange);

        // A dimmed screen with a spotlight hole.
        AddImage(screen, "Under", {760, 870, 300, 300}, Color::White());
        AddImage(screen, "Under Button", {860, 970, 100, 100}, Green);
        GameObject& spotlight = Place(screen, "Spotlight", {760, 870, 300, 300});
        GameObject& hole = Place(spotlight, "Hole", {100, 100, 100, 100});
        spotlight.AddComponent<InvertedMask>().Hole = Weak<GameObject>(&hole);
        GameObject& dim = spotlight.CreateChild("Dim");
        dim.GetTransform().StretchToParent();
        dim.AddComponent<Image>().SetColor({0, 0, 0, 0.7f});

        // Text: wrapped, best fit, upper-case.
        Text& paragraph = AddText(screen, "Paragraph", {40, 450, 500, 360},
                                  "Clear full rows and columns of the board to score. Bigger combos earn more coins!", 40);
        paragraph.SetWordWrap(true);
        paragraph.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
        paragraph.SetLineSpacing(1.1f);
        Text& fitted = AddText(screen, "Fitted", {600, 700, 440, 100}, "Best fit shrinks me", 36);
        fitted.SetBestFit(true, 12, 120);
        Text& shout = AddText(screen, "Shout", {600, 560, 440, 100}, "game over", 56, Orange);
        shout.SetUpperCase(true);
        shout.SetBold(true);
        AddText(screen, "Score", {600, 450, 440, 100}, "Score " + NumberFormat::N0(int64_t{1234567}), 44);

        // Nested canvas groups, raw pixels, and a world sprite behind the canvas.
        GameObject& faded = Place(screen, "Faded", {40, 100, 300, 300});
        faded.AddComponent<CanvasGroup>().Alpha = 0.5f;
        AddImage(faded, "Half", {0, 0, 300, 300}, Color::White());
        GameObject& inner = Place(faded, "Inner", {150, 50, 100, 100});
        inner.AddComponent<CanvasGroup>().Alpha = 0.5f;
        AddImage(inner, "Quarter", {0, 0, 100, 100}, Color::White());

        PixelBuffer checker;
        checker.Width = checker.Height = 64;
        for (int row = 0; row < 64; ++row)
            for (int x = 0; x < 64; ++x) {
                bool red = (row / 8 + x / 8) % 2 == 0;
                checker.Rgba.insert(checker.Rgba.end(), {uint8_t(red ? 230 : 40), 40, uint8_t(red ? 40 : 230), 255});
            }
        Place(screen, "Raw", {400, 100, 256, 256}).AddComponent<RawImage>().SetTexture(std::move(checker));

        GameObject& world = scene->CreateObject("World Star");
        world.GetTransform().SetLocalPosition({900, 250, 0});
        auto& sprite = world.AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::Named("star"));
        sprite.PixelsPerUnit = 0.5f; // 128 pixels across without a camera
        AddImage(screen, "Over World", {820, 180, 40, 140}, Sky);
    }
};

TEST_F(UiWidgetScene, DrawsEveryWidget) {
    Build();
    PixelBuffer frame = Draw();
    ASSERT_FALSE(frame.Empty());
    // Kept for a person to look at; the checks below are what the test asserts.
    if (const char* folder = std::getenv("TILVARO_SCREENSHOTS"))
        renderer.SavePng((std::filesystem::path(folder) / "widgets.png").string());
    const Color track{0.2f, 0.23f, 0.32f};

    // Fills show their share from their origin.
    EXPECT_TRUE(PixelIs(frame, 70, 1660, Orange));
    EXPECT_TRUE(PixelIs(frame, 170, 1660, track));
    EXPECT_TRUE(PixelIs(frame, 400, 1600, Green));
    EXPECT_TRUE(PixelIs(frame, 400, 1720, track));
    EXPECT_TRUE(PixelIs(frame, 720, 1720, Magenta)); // a quarter clockwise from the top: the upper right
    EXPECT_TRUE(PixelIs(frame, 600, 1720, track));
    EXPECT_TRUE(PixelIs(frame, 720, 1600, track));
    EXPECT_TRUE(PixelIs(frame, 845, 1660, CoinGold, 6)); // 62% clockwise from the bottom: the left half is in
    EXPECT_TRUE(PixelIs(frame, 983, 1619, track));        // the lower right is not yet

    // The sliced panel keeps its rounded corners at their size and tints its face.
    EXPECT_TRUE(PixelIs(frame, 560, 1300, Sky));
    EXPECT_TRUE(PixelIs(frame, 54, 1274, Sky));
    EXPECT_TRUE(PixelIs(frame, 42, 1262, Background));
    EXPECT_TRUE(PixelIs(frame, 637, 1477, Background));
    // The star keeps its aspect in its wide rect, placed by its pivot (the lower-left).
    EXPECT_TRUE(PixelIs(frame, 920, 1316, StarCentre, 6));
    EXPECT_TRUE(PixelIs(frame, 1000, 1320, Background));

    // Grid cells, row by row from the top-left, each tile its tint.
    for (int i = 0; i < 9; ++i) {
        const Color& tint = TileTints[i];
        int x = 40 + 50 + 110 * (i % 3), y = 870 + 320 - 50 - 110 * (i / 3);
        EXPECT_TRUE(PixelIs(frame, x, y, {TileFace * tint.r, TileFace * tint.g, TileFace * tint.b}, 4)) << "tile " << i;
    }

    // The mask cuts its stripes at its edges.
    EXPECT_TRUE(PixelIs(frame, 465, 1020, Yellow));
    EXPECT_TRUE(PixelIs(frame, 565, 1020, Orange));
    EXPECT_TRUE(PixelIs(frame, 515, 1020, {0.25f, 0.25f, 0.3f}));
    EXPECT_TRUE(PixelIs(frame, 380, 1020, Background));
    EXPECT_TRUE(PixelIs(frame, 745, 1020, Background));
    EXPECT_TRUE(PixelIs(frame, 590, 1220, Background));
    // The spotlight dims all but its hole.
    EXPECT_TRUE(PixelIs(frame, 910, 1020, Green));
    EXPECT_TRUE(PixelIs(frame, 862, 972, Green));
    EXPECT_TRUE(PixelIs(frame, 800, 900, {0.3f, 0.3f, 0.3f}));
    EXPECT_TRUE(PixelIs(frame, 910, 1080, {0.3f, 0.3f, 0.3f}));

    // Groups multiply: a half, and a half of that over it.
    Color half = Mix(Color::White(), Background, 0.5f);
    EXPECT_TRUE(PixelIs(frame, 100, 150, half));
    EXPECT_TRUE(PixelIs(frame, 240, 200, Mix(Color::White(), half, 0.25f)));
    // Raw pixels, top row first as pictures are.
    EXPECT_TRUE(PixelIs(frame, 416, 340, Color::FromRgba8(230, 40, 40)));
    EXPECT_TRUE(PixelIs(frame, 448, 340, Color::FromRgba8(40, 40, 230)));
    EXPECT_TRUE(PixelIs(frame, 416, 308, Color::FromRgba8(40, 40, 230)));
    // The world sprite is drawn, and the canvas over it.
    EXPECT_TRUE(PixelIs(frame, 900, 246, StarCentre, 6));
    EXPECT_TRUE(PixelIs(frame, 850, 250, Sky));

    // Texts: where their layouts put them, in their colours.
    Rect title = InkBounds(frame, {0, 1800, 1080, 100}, Background);
    ASSERT_GT(title.width, 0);
    EXPECT_NEAR(title.x + title.width / 2, 540, 4);
    Text& rich = *canvasObject->FindDeep("Rich")->GetComponent<Text>();
    Rect richRect = InCanvas(rich.GetGameObject());
    const TextLayout& richLayout = rich.Layout(renderer, 1);
    ASSERT_GE(richLayout.Runs.size(), 3u);
    const TextRun& struck = richLayout.Runs[0];
    ASSERT_EQ(struck.Text, "(3)");
    Rect struckBox{richRect.x + struck.Box.x, richRect.y + struck.Box.y, struck.Box.width, struck.Box.height};
    EXPECT_GT(CountNear(frame, struckBox, Color::FromRgba8(0xff, 0x38, 0x38), 30), 100);
    const TextRun& bonus = richLayout.Runs[1];
    ASSERT_EQ(bonus.Text, "4");
    Rect bonusBox{richRect.x + bonus.Box.x, richRect.y + bonus.Box.y, bonus.Box.width, bonus.Box.height};
    EXPECT_GT(CountNear(frame, bonusBox, Color::FromRgba8(0x00, 0xa3, 0x49), 30), 100);
    ASSERT_EQ(richLayout.Sprites.size(), 1u);
    const TextSprite& coin = richLayout.Sprites[0];
    Rect coinBox{richRect.x + coin.Box.x, richRect.y + coin.Box.y, coin.Box.width, coin.Box.height};
    EXPECT_GT(CountNear(frame, coinBox, CoinGold, 20), 200);

    Rect paragraph = InkBounds(frame, {0, 440, 580, 380}, Background);
    EXPECT_GE(paragraph.x, 40);
    EXPECT_LE(paragraph.XMax(), 540);
    EXPECT_GT(paragraph.height, 3 * 40); // wrapped onto four lines
    Rect fitted = InkBounds(frame, {560, 690, 520, 120}, Background);
    EXPECT_GE(fitted.x, 600);
    EXPECT_LE(fitted.XMax(), 1040);
    EXPECT_GT(fitted.width, 0.8f * 440); // grown to fill the width
    Text& shout = *canvasObject->FindDeep("Shout")->GetComponent<Text>();
    EXPECT_EQ(shout.Layout(renderer, 1).Runs.at(0).Text, "GAME OVER");
    EXPECT_GT(CountNear(frame, InCanvas(shout.GetGameObject()), Orange, 30), 500);
}

} // namespace
} // namespace ui_test
