/*
 * Supplies the goal panel tests with puzzle rows and a small play scene. A test chains the goals
 * it needs into a row and passes it to the start call, which hands the same run to the goal
 * tracker and to the panel. Block breaks are then sent to the panel as events, and the helpers
 * read back the widgets, the tracker's records and the pieces in flight. The scene owns the
 * objects behind the fixture's raw pointers.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/BlockData.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/GoalHooks.h"
#include "play/scene/PlayPools.h"
#include "screens/goalpanel/CollectRequirements.h"
#include "screens/goalpanel/GoalPanelBuilder.h"
#include "screens/goalpanel/IngameUILevelBaseMode.h"
#include "screens/goalpanel/ScoreRequirements.h"
#include "shell/pool/FlyingBlock.h"
#include "shell/pool/PoolManager.h"
#include "support/FrameDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace goalpanel_tests {

using LevelDesign::LevelMode;

// Puzzle rows with the goals a test needs.
struct PuzzleMaker {
    // Each goal method adds its flag to Mode and fills the matching config, so the two stay in
    // agreement, and returns the maker for chaining.
    LevelDesign::PuzzleData Row;

    explicit PuzzleMaker(int id = 40) { Row.Id = id; }
    PuzzleMaker& Score(int target) {
        Row.Mode |= LevelMode::Score;
        Row.ScoreModeConfig.emplace().Score = target;
        return *this;
    }
    PuzzleMaker& RemoveBlocks(std::vector<int> amounts) {
        Row.Mode |= LevelMode::RemoveBlock;
        // emplace() starts a fresh config, so a second call replaces the earlier amounts; several
        // block goals go into one call.
        auto& blocks = Row.RemoveBlockModeConfig.emplace().Blocks.emplace();
        for (int amount : amounts) blocks.push_back({2, amount});
        return *this;
    }
    PuzzleMaker& LadyBug(const std::string& id, int amount) {
        Row.Mode |= LevelMode::LadyBug;
        // The config is created only once, so repeated calls add further bugs to the list. Gem()
        // works the same way.
        if (!Row.LadyBugModeConfig) Row.LadyBugModeConfig.emplace().LadyBugs.emplace();
        LevelDesign::LadyBugConfig bug;
        bug.Id = id;
        bug.Amount = amount;
        Row.LadyBugModeConfig->LadyBugs->push_back(bug);
        return *this;
    }
    PuzzleMaker& Gem(const std::string& id, int amount) {
        Row.Mode |= LevelMode::CollectGem;
        if (!Row.CollectGemModeConfig) Row.CollectGemModeConfig.emplace().Gems.emplace();
        LevelDesign::GemConfig gem;
        gem.Id = id;
        gem.Amount = amount;
        Row.CollectGemModeConfig->Gems->push_back(gem);
        return *this;
    }
    PuzzleMaker& Bombs(int time, int amount) {
        Row.Mode |= LevelMode::TimeBomb;
        // Unlike LadyBug() and Gem(), a second call discards the first entry, because both the
        // config and its list are created anew.
        Row.TimeBombModeConfig.emplace().TimeBombs.emplace().push_back({time, amount});
        return *this;
    }
    PuzzleMaker& Stars(int initial, int required) {
        Row.Mode |= LevelMode::CollectStar;
        auto& stars = Row.CollectStarModeConfig.emplace();
        stars.InitStars = initial;
        stars.AmountRequired = required;
        return *this;
    }
    PuzzleMaker& Bees(int hives, int required) {
        Row.Mode |= LevelMode::CollectBee;
        auto& bees = Row.CollectBeeModeConfig.emplace();
        bees.HiveAmount = hives;
        bees.BeeRequired = required;
        return *this;
    }
    // The implicit conversion lets a finished chain be passed straight to Start(), which receives
    // a copy of the row.
    operator LevelDesign::PuzzleData() const { return Row; }
};

// A scene with a canvas, the play scene's pools, a goal tracker and the goal
// panel built by its builder, on a manual clock.
class GoalPanelFixture : public ::testing::Test {
protected:
    GoalPanelFixture() {
        // The folder and preferences are set up before the user data is reset, and leftovers in
        // the static hooks are cleared before any scene object is built.
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        GoalHooks::Reset();

        scene = &driver.LoadEmptyScene("Play");
        canvasObject = &scene->CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>().FitScreen(engine::Input::DefaultScreenSize);
        pools = &PlayPools::Build(*canvasObject);
        goals = &scene->CreateObject("Goals").AddComponent<GameplayManager>();
        panel = &GoalPanelBuilder::Build(*canvasObject);
        panel->GetGameObject().SetActive(true);
        driver.Step();
    }
    ~GoalPanelFixture() override {
        // Scenes go first, while the hooks, user data and preferences that their objects may still
        // use are in place.
        driver.Runtime.Scenes().UnloadAll();
        GoalHooks::Reset();
        TilvaroUserData::ResetInstanceForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    // A journey run of `puzzle` on level 12: the tracker's goals and the panel's strip.
    void Start(const LevelDesign::PuzzleData& puzzle, GameMode mode = GameMode::Mode9X9LevelBase) {
        const LevelDesign::LevelData level{12, puzzle.Id, 1};
        // The tracker and the panel get the same mode, level and puzzle, so the strip's widgets
        // and the tracked goals describe one run.
        goals->SetLevelRequirements(mode, level, puzzle, std::nullopt);
        panel->ShowUI(mode, level, puzzle, nullptr);
    }

    GameplayManager::Requirements& Record(LevelMode kind, size_t index = 0) {
        // Start() must have run first. at() throws for a goal kind the puzzle lacks or an index
        // past its end, so a wrong lookup fails the test.
        return goals->RequirementsProgress()->at(kind).at(index);
    }

    std::vector<UILevelRequirements*> Widgets() const {
        std::vector<UILevelRequirements*> out;
        // Expired handles are skipped, so an index into the result counts live widgets only.
        for (const auto& handle : panel->Requirements())
            if (UILevelRequirements* widget = handle.Get()) out.push_back(widget);
        return out;
    }
    CollectRequirements& Collect(size_t index) const {
        auto* widget = dynamic_cast<CollectRequirements*>(Widgets().at(index));
        EXPECT_NE(widget, nullptr) << "widget " << index << " is not a collect widget";
        return *widget;
    }
    // What each widget shows: "Score 500" or "<requirement id> 2/5".
    std::vector<std::string> Shown() const {
        // Widgets of other kinds add no text, so this list can be shorter than Widgets().
        std::vector<std::string> out;
        for (UILevelRequirements* widget : Widgets()) {
            if (auto* score = dynamic_cast<ScoreRequirements*>(widget))
                out.push_back("Score " + score->scoreText->GetText());
            else if (auto* collect = dynamic_cast<CollectRequirements*>(widget))
                out.push_back(collect->RequirementId + " " + collect->txtAmount->GetText());
        }
        return out;
    }

    void Break(BlockID id, engine::Vector3 at = {540, 900, 0}) {
        BlockData data;
        data.BlockID = id;
        data.ClearPosition = at;
        // The event goes to the panel alone; nothing here tells the tracker directly.
        panel->OnEvent("ON_BLOCK_BREAK", data);
    }
    // Flying pieces in the air.
    int Flying() const {
        int busy = 0;
        // Without a pool of this name the count is 0, and pieces resting in the pool are not
        // counted.
        if (const PoolManager::Pool* pool = pools->FindPool("FlyingBlock"))
            for (const auto& element : pool->elements)
                if (PoolItem* item = element.Get(); item && item->IsOnUsed()) ++busy;
        return busy;
    }

    // Members are destroyed in reverse order, so the driver goes before the temporary folder.
    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    engine::Scene* scene = nullptr;
    engine::GameObject* canvasObject = nullptr;
    PoolManager* pools = nullptr;
    GameplayManager* goals = nullptr;
    IngameUILevelBaseMode* panel = nullptr;
};

} // namespace goalpanel_tests
