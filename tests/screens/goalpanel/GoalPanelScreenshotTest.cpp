/*
 * Loads the journey play scene headless with the goal panel built over its board, feeds the panel
 * scores and broken cells, and checks both its texts and the pixels drawn. The fixture's
 * constructor resets the shared run state and installs the hook that passes a started run to the
 * panel. Play then loads the scene whose builder creates that panel, so it has to run before a
 * test touches the panel. Draw comes last, since a shot shows only what the steps before it have
 * brought about.
 */
#include "engine/platform/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/BlockData.h"
#include "play/levels/LevelDesign.h"
#include "play/run/RunScreens.h"
#include "play/run/RunTestState.h"
#include "play/scene/PlayScene.h"
#include "screens/goalpanel/CollectRequirements.h"
#include "screens/goalpanel/GoalPanelBuilder.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "support/SandboxFixture.h"
#include "support/ScreenShot.h"

#include "GoalPanelFixture.h"

#include <gtest/gtest.h>

namespace goalpanel_tests {
namespace {

constexpr int Width = 1080, Height = 1920;

// The journey play scene with the goal panel over the board, started on a
// puzzle of the test's choice, drawn headless at the reference size.
class GoalPanelScreenshotTest : public testing_support::SandboxFixture {
protected:
    GoalPanelScreenshotTest() {
        run_tests::RunTestState::ResetAll();
        // A fixed seed makes the draws from the shared generator repeat from run to run, so the
        // shots stay comparable.
        engine::Random::Shared().Seed(31);
        Corvend::InputManager::isTouchAvailable = true;
        DataHelper::SetCurrentGameMode(GameMode::Mode9X9LevelBase);
        // The hook is installed before any panel exists, so it captures the fixture and reads the
        // panel pointer at call time. A run started before the scene builder has set the pointer
        // is dropped.
        RunScreens::ShowUI = [this](GameMode mode, const RunScreens::LevelRow& level,
                                    const RunScreens::PuzzleRow& puzzle, const std::shared_ptr<ProgressData>& saved) {
            if (panel == nullptr) return;
            panel->GetGameObject().SetActive(true);
            panel->ShowUI(mode, level, puzzle, saved);
        };
    }
    // The destructor body runs before members and the base class are destroyed, so the scenes are
    // unloaded while the fixture captured by the hook and the builder is still whole.
    ~GoalPanelScreenshotTest() override {
        driver.Runtime.Scenes().UnloadAll();
        run_tests::RunTestState::ResetAll();
    }

    // Level 1 plays `puzzle`; the scene loads as navigation loads it.
    void Play(const LevelDesign::PuzzleData& puzzle) {
        LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
        // The puzzle joins the design's list and the first level is pointed at it by id. Levels
        // are numbered from 1 but stored from 0, so index 0 goes with JourneyLevel 1.
        design.Puzzles.push_back(puzzle);
        design.Levels.at(0).PuzzleId = puzzle.Id;
        TilvaroUserData::Instance().SecuredData.JourneyLevel = 1;

        GameScenes::Register(driver.Runtime);
        // The builder runs when the scene is loaded: it builds the play scene first, then the goal
        // panel inside that scene's content, and keeps the panel's address for the hook and the
        // tests.
        driver.Runtime.Scenes().Register(std::string(NavigationController::GameplayScene),
                                         [this](engine::Scene& scene) {
                                             PlayScene::Parts parts = PlayScene::Build(scene);
                                             panel = &GoalPanelBuilder::Build(*parts.Base.Content);
                                         },
                                         GameScenes::LoadFrames);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        // The canvases searched for next have to exist first, so the load gets two frames before
        // each canvas found is fitted to the default screen size.
        driver.Step(2);
        for (engine::Canvas* canvas : SceneObjects::FindLive<engine::Canvas>())
            canvas->FitScreen(engine::Input::DefaultScreenSize);
        driver.StepSeconds(1.2);
        // A fatal assertion returns from the enclosing function, which therefore has to return
        // void; a null panel here means the scene builder never ran.
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy());
    }

    // Hands the panel `times` break events of one kind without a frame between them, so their
    // pieces are in the air together. Each cell lies 40 units right of the one before: two breaks
    // start at x 540 and 580, both at y 900.
    void Break(BlockID id, int times) {
        for (int i = 0; i < times; ++i) {
            BlockData data;
            data.BlockID = id;
            data.ClearPosition = {540.0f + 40.0f * static_cast<float>(i), 900, 0};
            panel->OnEvent("ON_BLOCK_BREAK", data);
        }
    }

    engine::PixelBuffer Draw(const std::string& name) { return shot.Shoot(driver.Runtime, name); }
    // Pixels of the widget's amount text that are mostly green.
    int GreenPixels(const engine::PixelBuffer& frame, const CollectRequirements& widget) {
        // Scans a box of 101 by 33 pixels centred on the text. Positions count y upwards while
        // frame rows count downwards, hence the flip: a text at y 1700 is read around row 1920 - 1
        // - 1700 = 219.
        const engine::Vector3 at = widget.txtAmount->GetTransform().Position();
        int green = 0;
        for (int dx = -50; dx <= 50; ++dx)
            for (int dy = -16; dy <= 16; ++dy) {
                const engine::Rgba8 p =
                    frame.At(static_cast<int>(at.x) + dx, Height - 1 - (static_cast<int>(at.y) + dy));
                // Green has to stand out against both other channels, so white text, which is high
                // in all three, adds nothing to the count.
                if (p.g > 180 && p.r < 120 && p.b < 120) ++green;
            }
        return green;
    }

    testing_support::ScreenShot shot{Width, Height};
    // Null until Play has loaded the scene.
    IngameUILevelBaseMode* panel = nullptr;
};

TEST_F(GoalPanelScreenshotTest, ScorePuzzle) {
    ASSERT_TRUE(shot.Ready());
    Play(PuzzleMaker(901).Score(450));
    panel->UpdateScore(120);
    driver.StepSeconds(1);
    EXPECT_EQ(panel->txtScore->GetText(), "120");
    EXPECT_EQ(panel->txtLevel->GetText(), "LEVEL: 1");
    Draw("goalpanel_score.png");
}

TEST_F(GoalPanelScreenshotTest, SeveralGoalKinds) {
    ASSERT_TRUE(shot.Ready());
    // Block amounts add up, so {3, 2} becomes a target of 5. For bombs, stars and bees the second
    // argument is the target shown: Bombs(9, 2) reads "TimeBomb 0/2".
    Play(PuzzleMaker(902)
             .RemoveBlocks({3, 2})
             .LadyBug("LadyBug", 3)
             .Gem("GemRed", 4)
             .Gem("GemBlue", 2)
             .Bombs(9, 2)
             .Stars(3, 6)
             .Bees(1, 5));
    Break(BlockID::BlockCollect, 2);
    // Two diamonds finish the blue gem goal while the red one stays at 0/4, which gives the colour
    // check below one finished and one untouched counter.
    Break(BlockID::Diamond, 2);
    Break(BlockID::Star, 1);
    driver.StepSeconds(1);
    const engine::PixelBuffer frame = Draw("goalpanel_goals.png");

    std::vector<std::string> shown;
    // The cast yields null for a widget that is not a collect widget, and such an entry is left
    // out of the list.
    for (const auto& handle : panel->Requirements())
        if (auto* widget = dynamic_cast<CollectRequirements*>(handle.Get()))
            shown.push_back(widget->RequirementId + " " + widget->txtAmount->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"BlockCollect 2/5", "LadyBug 0/3", "GemRed 0/4", "GemBlue 2/2",
                                               "TimeBomb 0/2", "Star 1/6", "Bee 0/5"}));
    // The finished gem goal reads green; the others white.
    auto* blue = dynamic_cast<CollectRequirements*>(panel->Requirements().at(3).Get());
    auto* red = dynamic_cast<CollectRequirements*>(panel->Requirements().at(2).Get());
    ASSERT_TRUE(blue && red);
    // A lower bound is enough for the finished goal, since blended glyph edges may miss the green
    // limits; the running goal must not have a single green pixel.
    EXPECT_GT(GreenPixels(frame, *blue), 40);
    EXPECT_EQ(GreenPixels(frame, *red), 0);
}

} // namespace
} // namespace goalpanel_tests
