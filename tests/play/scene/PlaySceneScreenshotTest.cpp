#include "PlaySceneFixture.h"

#include "support/ScreenShot.h"

namespace scene_tests {
namespace {

constexpr auto Distance = testing_support::ScreenShot::Distance;

// The play scene drawn headless at the reference size, so a pixel is a canvas unit.
class PlaySceneScreenshotTest : public PlaySceneFixture {
protected:
    static constexpr int Width = 1080, Height = 1920;

    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }
    // The pixel at a cell's centre moved by a fraction of the cell's side.
    engine::Rgba8 InCell(const engine::PixelBuffer& frame, int row, int column, float dx = 0, float dy = 0) {
        const engine::Vector3 centre = Cell(row, column).GetTransform().Position();
        const float side = Cell(row, column).GetTransform().Size().x;
        return frame.At(static_cast<int>(centre.x + dx * side), Height - 1 - static_cast<int>(centre.y + dy * side));
    }

    testing_support::ScreenShot shot{Width, Height};
};

TEST_F(PlaySceneScreenshotTest, PlacedTilesFillTheirCellsEvenly) {
    ASSERT_TRUE(shot.Ready());
    Offer({"O2", "I3", "L3"});
    DragFromSlot(0, PointerFor(*Held(0), 0, 0));
    DragFromSlot(1, PointerFor(*Held(1), 8, 6));
    driver.StepSeconds(0.5);

    // Half-way through a third move: the shape is held over the board.
    BlockShape& held = *Held(2);
    const engine::Vector2 over = PointerFor(held, 3, 4);
    pointer.DownAt(SlotCentre(2));
    for (int i = 1; i <= 4; ++i) pointer.MoveAt(engine::Vector2::Lerp(SlotCentre(2), over, i / 4.0f));
    driver.StepSeconds(0.3);
    Draw();
    Save("play_drag.png");
    pointer.UpAt(over);
    driver.StepSeconds(1);

    const engine::PixelBuffer frame = Draw();
    Save("play.png");

    // A placed tile covers its cell evenly and stands out from both shades of the empty board.
    const engine::Rgba8 evenShade = InCell(frame, 0, 2), oddShade = InCell(frame, 0, 3);
    EXPECT_LT(Distance(InCell(frame, 2, 0), evenShade), 10) << "empty cells of one parity share their shade";
    for (auto [r, c] : Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {8, 6}, {8, 7}, {8, 8}, {3, 4}, {4, 4}, {5, 4}, {5, 5}}) {
        const engine::Rgba8 centre = InCell(frame, r, c);
        EXPECT_GT(Distance(centre, evenShade), 60) << r << "," << c;
        EXPECT_GT(Distance(centre, oddShade), 60) << r << "," << c;
        // Points of the tile's face on every side of the centre, clear of its gloss.
        for (auto [dx, dy] : std::vector<std::pair<float, float>>{{-0.35f, 0}, {0.35f, 0}, {0, -0.3f}, {0.35f, 0.3f}, {-0.35f, -0.3f}})
            EXPECT_LT(Distance(InCell(frame, r, c, dx, dy), centre), 60) << r << "," << c << " at " << dx << "," << dy;
    }
    EXPECT_EQ(FilledCount(), 4 + 3 + 4);
}

} // namespace
} // namespace scene_tests
