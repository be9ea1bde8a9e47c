/*
 * Plays the tutorial scene by pointer input on a manually stepped clock and compares board, text,
 * hint and preferences at chosen moments. Expected boards are written as text rows and matched
 * against what the fixture's Pattern and Light read from the live cells. The drag test is one long
 * sequence: each check depends on the time stepped before it, so adding or removing a step shifts
 * all the later ones. Screenshots are drawn in software from the same runtime and stay in the
 * temporary folder unless an environment variable names another place.
 */
#include "TutorialFixture.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/tutorial/BoardGenerator.h"

namespace tutorial_tests {
namespace {

using Rows = std::vector<std::string>;

// Step 1 as Pattern draws it: the four 'o' cells at rows and columns 2 to 3 are the gap, so one 2
// x 2 square completes both columns at once.
const Rows ColumnStep = {
    "..##..",
    "..##..",
    "..oo..",
    "..oo..",
    "..##..",
    "..##..",
};
// Columns 2 and 3 are lit over their full height, filled cells included, not just the gap.
const Rows ColumnLight = {"771177", "771177", "771177", "771177", "771177", "771177"};
// The gap is the same four cells as in step 1, so GapPointer serves both steps; here the filled
// cells lie left and right of it.
const Rows RowStep = {
    "......",
    "......",
    "##oo##",
    "##oo##",
    "......",
    "......",
};
const Rows RowLight = {"777777", "777777", "111111", "111111", "777777", "777777"};
const Rows Cleared(6, "......");

class TutorialStepsTest : public TutorialFixture {
protected:
    std::string Instruction() { return run->txtTutorialText1->GetText(); }
    float InstructionAlpha() { return run->txtTutorialText1->GetColor().a; }
    // Needs exactly one live BoardGenerator, since One gives null for none or for several.
    engine::Transform& HighlightFrame() { return One<Corvend::Tutorial::BoardGenerator>()->boardHighlightImage->GetTransform(); }

    // Presses the shape, carries it over the gap and holds it there.
    void HoldOverGap() {
        const engine::Vector2 from = SlotCentre(), to = GapPointer();
        pointer.DownAt(from);
        // i / 6.0f runs from 1/6 to 1, so the last move ends exactly on the target. There is no
        // release: the caller checks the preview first and then calls UpAt.
        for (int i = 1; i <= 6; ++i) pointer.MoveAt(engine::Vector2::Lerp(from, to, i / 6.0f));
    }

    // The frame drawn headless at the reference size; saved for a person to look
    // at when TILVARO_SHOTS_DIR is set.
    void Shoot(const std::string& name) {
        sceneRenderer.Render(driver.Runtime, renderer, engine::Color::Black());
        const std::filesystem::path png = folder / name;
        // A failed ASSERT returns from Shoot only; the calling test goes on with its next line.
        ASSERT_TRUE(renderer.SavePng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        if (const char* shots = std::getenv("TILVARO_SHOTS_DIR")) {
            // Errors from making the folder or copying go into this code and are not looked at, so
            // an unwritable screenshot folder cannot fail the test.
            std::error_code ignored;
            std::filesystem::create_directories(shots, ignored);
            std::filesystem::copy_file(png, std::filesystem::path(shots) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }

    // Members are built in this order, so the SDL context exists before the renderer and outlives
    // it.
    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer{1080, 1920};
    engine::SceneRenderer sceneRenderer;
};

TEST_F(TutorialStepsTest, StartLitsTheMiddleColumnsAndDealsTheSquare) {
    ASSERT_NE(board, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->currentGameMode, GameMode::Tutorial);
    EXPECT_EQ(run->tutorialStep, 1);
    EXPECT_EQ(board->BoardSize(), 6);
    EXPECT_EQ(board->allGrids.size(), 4u);
    // Fits 3 x 3 grids counted row by row from 0: row 4, column 5 gives 4 / 3 * 2 + 5 / 3 = 2 + 1
    // = 3 in whole numbers.
    EXPECT_EQ(Cell(4, 5).GridId, 3);
    EXPECT_EQ(Cell(5, 5).GetGameObject().Name(), "block-55");

    EXPECT_EQ(Pattern(), ColumnStep);
    EXPECT_EQ(Light(), ColumnLight);
    EXPECT_EQ(Cell(0, 2).BlockSpriteTag, "Block1");
    EXPECT_TRUE(HighlightFrame().GetGameObject().ActiveSelf());
    EXPECT_EQ(HighlightFrame().LocalEulerAngles().z, 0);
    // Two columns by six rows make a shape of about 1 to 3; asking only for more than 1 to 2
    // leaves room for a margin around the cells.
    EXPECT_GT(HighlightFrame().Size().y, 2 * HighlightFrame().Size().x) << "the frame stands over the columns";

    EXPECT_EQ(Instruction(), "Drag the block into the gap to fill both columns!");
    EXPECT_FLOAT_EQ(InstructionAlpha(), 1);

    Corvend::Tutorial::BlockShape* shape = Held();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetGameObject().Name(), "TutorialShape");
    EXPECT_EQ(shape->spriteTag, "Block3");
    EXPECT_EQ(shape->Shape().activeBlocks.size(), 4u);
    EXPECT_NEAR(shape->GetTransform().AnchoredPosition().x, 0, 0.01);
    EXPECT_FLOAT_EQ(shape->GetTransform().LocalScale().x, 0.5f);
    EXPECT_TRUE(row->shapeDragHandImage->ActiveSelf()) << "the hint shows a second after the deal";
    // Starting the tutorial must not mark it as shown, or a player who quits early would count as
    // having finished it.
    EXPECT_EQ(engine::Preferences::Instance().GetInt(GamePlayUI::TutorialShownKey, 0), 0);
}

TEST_F(TutorialStepsTest, TheHintWaitsASecondAfterTheDeal) {
    // A fresh scene: the fixture's own second has passed, so load another.
    driver.Runtime.Scenes().LoadScene(std::string(TutorialScene::SceneName));
    driver.Step(2);
    // Looked up again because the fixture's pointer belongs to the first scene. The fixture's
    // board, run and canvas are not refreshed, so this test must not use them.
    row = One<Corvend::Tutorial::BlockShapesController>();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->shapeDragHandImage->ActiveSelf());
    // The two waits bracket the one-second mark: still hidden after 0.9 s, shown by 1.1 s.
    driver.StepSeconds(0.9);
    EXPECT_FALSE(row->shapeDragHandImage->ActiveSelf());
    driver.StepSeconds(0.2);
    EXPECT_TRUE(row->shapeDragHandImage->ActiveSelf());
}

TEST_F(TutorialStepsTest, BothStepsPlayedByDragsEndInTheCompletionPopup) {
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    int continued = 0;
    Corvend::Tutorial::TutorialCompletePopup::OnContinue = [&] { ++continued; };

    Shoot("tutorial_start.png");
    // Step 1: over the gap the square previews its cells and lights both columns.
    HoldOverGap();
    // Two full columns of six cells: 2 * 6 = 12, counting the eight filled cells and the four in
    // the gap.
    EXPECT_EQ(board->highlightingBlocks.size(), 12u);
    EXPECT_EQ(Highlighted(), 12);
    // During a preview the two flags differ: isFilled is already set while IsAvailable stays true.
    // Pattern goes by IsAvailable, so it would still draw these cells as open.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{2, 2}, {2, 3}, {3, 2}, {3, 3}}) {
        EXPECT_TRUE(Cell(r, c).isFilled) << r << "," << c;
        EXPECT_TRUE(Cell(r, c).IsAvailable());
    }
    driver.StepSeconds(0.3);
    Shoot("tutorial_step1.png");

    pointer.UpAt(GapPointer());
    // The columns clear cell by cell, not all in the drop's frame.
    const Rows dropFrame = Pattern();
    // In the drop's own frame row 0 is already clear while row 5 is still filled, which pins the
    // clearing order from top to bottom.
    EXPECT_EQ(dropFrame[0], "..oo..");
    EXPECT_EQ(dropFrame[5], "..##..");
    driver.StepSeconds(0.3);
    EXPECT_EQ(Pattern(), Rows({"..oo..", "..oo..", "..oo..", "..oo..", "..oo..", "..oo.."}));
    EXPECT_EQ(row->totalShapesPlaced, 1);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(run->tutorialStep, 1) << "the step completes a second after the drop";

    // Step 2: the rows.
    driver.StepSeconds(0.6);
    EXPECT_EQ(run->tutorialStep, 1);
    // About 0.9 s have passed since the drop, so the step is nearly due. Stepping single frames
    // and stopping at the change lets the alpha check below see the text before its fade has got
    // far; a fixed longer wait would miss it.
    for (int frame = 0; frame < 30 && run->tutorialStep == 1; ++frame) driver.Step();
    EXPECT_EQ(run->tutorialStep, 2);
    EXPECT_LT(InstructionAlpha(), 0.2f) << "the new text is hidden at once and fades in";
    EXPECT_EQ(Pattern(), RowStep);
    EXPECT_EQ(Light(), RowLight);
    EXPECT_EQ(HighlightFrame().LocalEulerAngles().z, 90);
    driver.StepSeconds(1);
    EXPECT_EQ(Instruction(), "Well done! Now fill both rows to clear them.");
    EXPECT_FLOAT_EQ(InstructionAlpha(), 1);
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->GetTransform().LocalEulerAngles().z, 0);
    HoldOverGap();
    EXPECT_EQ(Highlighted(), 12);
    driver.StepSeconds(0.3);
    Shoot("tutorial_step2.png");
    pointer.UpAt(GapPointer());
    driver.StepSeconds(0.3);
    EXPECT_EQ(Pattern(), Rows({"......", "......", "oooooo", "oooooo", "......", "......"}));
    // Clearing the rows is not enough: the flag is still unset 0.3 s after the second drop and is
    // expected only once the step itself completes.
    EXPECT_EQ(engine::Preferences::Instance().GetInt(GamePlayUI::TutorialShownKey, 0), 0);

    // The end: board and row go, the popup comes and the tutorial is remembered.
    driver.StepSeconds(0.8);
    // 0.3 s and 0.8 s make 1.1 s after the drop, just past the one-second delay. The counter moves
    // on to 3 although only two steps are played.
    EXPECT_EQ(run->tutorialStep, 3);
    EXPECT_FALSE(board->GetGameObject().ActiveSelf());
    EXPECT_FALSE(row->GetGameObject().ActiveSelf());
    auto* popup = static_cast<Corvend::Tutorial::TutorialCompletePopup*>(run->tutorialCompletePopup.Get());
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(engine::Preferences::Instance().GetInt(GamePlayUI::TutorialShownKey, 0), 1);
    // It reached the file, not only memory.
    engine::Preferences::Open(folder / "prefs.json");
    EXPECT_EQ(engine::Preferences::Instance().GetInt(GamePlayUI::TutorialShownKey, 0), 1);
    driver.StepSeconds(0.5);
    Shoot("tutorial_complete.png");

    pointer.Click(popup->btnContinue->GetGameObject());
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(popup->IsOpen());
}

} // namespace
} // namespace tutorial_tests
