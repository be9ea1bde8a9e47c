#include "TutorialFixture.h"

namespace tutorial_tests {
namespace {

const std::vector<std::string> ColumnStep = {"..##..", "..##..", "..oo..", "..oo..", "..##..", "..##.."};

class TutorialDropTest : public TutorialFixture {};

// Every way of missing the gap leaves the board as it was, the preview gone and
// the step where it is, and the shape goes home to be dragged again.
TEST_F(TutorialDropTest, AMissedDropReturnsTheShapeAndChangesNothing) {
    struct Miss {
        const char* name;
        int row, column; // where the square's first tile is let go
        engine::Vector2 nudge;
    };
    const Miss misses[] = {
        {"off the board above it", 0, 2, {0, 600}},
        {"on dimmed cells", 0, 0, {}},
        {"on the lit filled cells", 0, 2, {}},
        {"half over the gap", 1, 2, {}},
        {"beside the gap on dimmed cells", 2, 1, {}},
    };
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.name);
        ASSERT_NE(Held(), nullptr);
        const engine::Vector2 from = SlotCentre(), gap = GapPointer();
        const engine::Vector2 to = PointerFor(miss.row, miss.column) + miss.nudge;
        // Over the gap first, so there is a preview to take back.
        pointer.DownAt(from);
        for (int i = 1; i <= 4; ++i) pointer.MoveAt(engine::Vector2::Lerp(from, gap, i / 4.0f));
        EXPECT_EQ(Highlighted(), 12);
        for (int i = 1; i <= 4; ++i) pointer.MoveAt(engine::Vector2::Lerp(gap, to, i / 4.0f));
        pointer.UpAt(to);

        EXPECT_EQ(Pattern(), ColumnStep);
        EXPECT_EQ(Highlighted(), 0);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_EQ(Cell(r, c).isFilled, !Cell(r, c).IsAvailable()) << r << "," << c;
        driver.StepSeconds(0.3);
        ASSERT_NE(Held(), nullptr);
        EXPECT_FALSE(Held()->Shape().IsPlaced);
        EXPECT_NEAR(Held()->GetTransform().LocalPosition().x, 0, 0.5);
        EXPECT_NEAR(Held()->GetTransform().LocalPosition().y, 0, 0.5);
        EXPECT_FLOAT_EQ(Held()->GetTransform().LocalScale().x, 0.5f);
        driver.StepSeconds(1.2);
        EXPECT_EQ(run->tutorialStep, 1);
        EXPECT_EQ(row->totalShapesPlaced, 0);
    }

    // A tap lifts the shape and puts it back.
    pointer.ClickAt(SlotCentre());
    driver.StepSeconds(0.3);
    ASSERT_NE(Held(), nullptr);
    EXPECT_FLOAT_EQ(Held()->GetTransform().LocalScale().x, 0.5f);

    // After all of that the gap still takes it.
    pointer.DragAt(SlotCentre(), GapPointer(), 6);
    EXPECT_EQ(row->totalShapesPlaced, 1);
    driver.StepSeconds(1.1);
    EXPECT_EQ(run->tutorialStep, 2);
}

} // namespace
} // namespace tutorial_tests
