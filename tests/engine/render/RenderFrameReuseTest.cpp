#include "RenderTestSupport.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/InvertedMask.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <functional>

namespace render_test {
namespace {

constexpr Color Background{0.1f, 0.1f, 0.15f};

// Frames that repeat the last one are not drawn again, and frames that change
// a little are drawn again only around the change; either way the pixels must
// be those of a frame drawn in full.
class RenderFrameReuse : public RenderFixture {
protected:
    void Build() {
        GameObject& canvas = MakeCanvas(Persistent());
        AddImage(canvas, "Panel", {40, 1200, 1000, 600}, {0.3f, 0.4f, 0.6f, 0.8f});
        tile = &AddImage(canvas, "Tile", {100, 1300, 200, 200}, Color::White());
        tile->SetSprite(temp.Write("tile.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                                               "<rect x='2' y='2' width='28' height='28' rx='8' fill='#ffffff'/></svg>"));
        GameObject& label = Place(canvas, "Label", {350, 1350, 600, 120});
        text = &label.AddComponent<Text>();
        text->SetText("Score <b>1,234</b>");
        text->SetFontSize(64);
        GameObject& window = Place(canvas, "Window", {100, 300, 800, 700});
        window.AddComponent<Mask>();
        moving = &AddImage(window, "Moving", {100, 100, 300, 300}, {0.9f, 0.4f, 0.2f});
        GameObject& dimmed = Place(window, "Dimmed", {0, 0, 800, 700});
        hole = &Place(dimmed, "Hole", {500, 300, 150, 150});
        dimmed.AddComponent<InvertedMask>().Hole = Weak<GameObject>(hole);
        AddImage(dimmed, "Dim", {0, 0, 800, 700}, {0, 0, 0, 0.4f});
    }
    PixelBuffer Frame() {
        scene.Render(driver.Runtime, renderer, Background);
        return renderer.ReadPixels();
    }
    // The same scene drawn in full by a renderer that has drawn nothing before.
    PixelBuffer Fresh() {
        SoftwareRenderer fresh(540, 960);
        SceneRenderer().Render(driver.Runtime, fresh, Background);
        return fresh.ReadPixels();
    }
    static int LargestDifference(const PixelBuffer& a, const PixelBuffer& b) {
        int largest = 0;
        for (size_t i = 0; i < a.Rgba.size(); ++i) largest = std::max(largest, std::abs(a.Rgba[i] - b.Rgba[i]));
        return largest;
    }

    SoftwareRenderer renderer{540, 960};
    SceneRenderer scene;
    Image* tile = nullptr;
    Text* text = nullptr;
    Image* moving = nullptr;
    GameObject* hole = nullptr;
};

TEST_F(RenderFrameReuse, UnchangedFramesAreKeptAndChangedOnesMatchAFullDraw) {
    Build();
    Frame();
    Frame(); // tints are baked into copies by now
    size_t kept = renderer.KeptFrames();
    PixelBuffer same = Frame();
    EXPECT_EQ(renderer.KeptFrames(), kept + 1);
    EXPECT_LE(LargestDifference(same, Fresh()), 1);

    struct Change {
        const char* Name;
        std::function<void()> Apply;
        bool Partial;
    };
    std::vector<Change> changes = {
        {"text", [&] { text->SetText("Score <b>1,235</b>"); }, true},
        {"tint", [&] { tile->SetColor({0.4f, 1, 0.4f, 1}); }, true},
        {"moved under a mask", [&] { moving->GetTransform().SetAnchoredPosition({150, 140}); }, true},
        {"hole moved", [&] { hole->GetTransform().SetAnchoredPosition({450, 250}); }, true},
        {"hidden", [&] { tile->GetGameObject().SetActive(false); }, true},
        {"everything moved", [&] { Persistent().Roots()[0]->GetTransform().SetLocalScale({0.5f, 0.5f, 1}); }, false},
    };
    for (const Change& change : changes) {
        change.Apply();
        size_t partial = renderer.PartialFrames();
        PixelBuffer drawn = Frame();
        EXPECT_EQ(renderer.PartialFrames(), partial + (change.Partial ? 1 : 0)) << change.Name;
        EXPECT_LE(LargestDifference(drawn, Fresh()), 2) << change.Name;
        kept = renderer.KeptFrames();
        Frame();
        EXPECT_EQ(renderer.KeptFrames(), kept + 1) << change.Name;
    }
}

TEST_F(RenderFrameReuse, DrawingOutsideAFrameOrNewFontsForceAFullFrame) {
    Build();
    Frame();
    renderer.FillRect(Matrix2D::Identity(), {0, 0, 540, 960}, {1, 0, 0});
    size_t kept = renderer.KeptFrames();
    EXPECT_LE(LargestDifference(Frame(), Fresh()), 1);
    EXPECT_EQ(renderer.KeptFrames(), kept);

    renderer.SetFontFolders({temp.Path()}); // no fonts there: the label goes
    LogCapture quiet;
    PixelBuffer fontless = Frame();
    EXPECT_EQ(renderer.KeptFrames(), kept);
    renderer.Invalidate();
    EXPECT_LE(LargestDifference(Frame(), fontless), 1);
    EXPECT_EQ(renderer.KeptFrames(), kept);
}

TEST_F(RenderFrameReuse, TwoChangesFarApartAreDrawnAgainAsTwoSmallRects) {
    Build();
    Image& corner = AddImage(*Persistent().Roots()[0], "Corner", {960, 20, 80, 80}, {0.2f, 0.9f, 0.3f});
    Frame();
    Frame();
    tile->SetColor({1, 0.8f, 0.2f, 1});
    corner.GetTransform().SetAnchoredPosition({940, 40});
    size_t partial = renderer.PartialFrames();
    PixelBuffer drawn = Frame();
    EXPECT_EQ(renderer.PartialFrames(), partial + 1);
    EXPECT_EQ(renderer.Drawn().size(), 2u) << "the rect around both would span the screen";
    EXPECT_LE(LargestDifference(drawn, Fresh()), 2);
}

// A cover fading in and out over a still scene changes every pixel every
// frame, and hides the scene while it is opaque; each frame must still be the
// one a full draw makes, also when the scene under it changes on the way.
TEST_F(RenderFrameReuse, AFadingCoverOverAStillSceneMatchesAFullDrawEveryFrame) {
    Build();
    GameObject& cover = MakeCanvas(Persistent(), "Cover", 5);
    Image& shade = AddImage(cover, "Shade", {0, 0, 1080, 1920}, {0.1f, 0.1f, 0.3f, 0.2f});
    const float alphas[] = {0.2f, 0.35f, 0.5f, 0.65f, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.3f, 0.2f};
    for (size_t frame = 0; frame < std::size(alphas); ++frame) {
        shade.SetColor({0.1f, 0.1f, 0.3f, alphas[frame]});
        if (frame == 5 || frame == 9) moving->GetTransform().SetAnchoredPosition({180.f + frame, 120});
        PixelBuffer drawn = Frame();
        ASSERT_LE(LargestDifference(drawn, Fresh()), 2) << "frame " << frame;
    }
}

} // namespace
} // namespace render_test
