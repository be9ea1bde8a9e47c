/*
 * Loads the game's play scene on a hand-stepped clock and gives tests a few steps to drive it:
 * fill cells, offer shapes, drag them, read the score. The constructor points storage at a
 * temporary folder, resets the process-wide hooks, loads the scene and looks up its main objects;
 * the destructor takes this down again, scene first. A journal on the event bus records what a
 * turn raises. Tests that check a turn set up the board, then offer the row, then clear the
 * journal just before the drag, so that it holds only that drag's events.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/playability/LiveBoard.h"
#include "play/board/Block.h"
#include "play/board/BlockData.h"
#include "play/board/BoardGenerator.h"
#include "play/board/BoardHooks.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/scene/PlayScene.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/goals/GoalHooks.h"
#include "foundation/utils/DataHelper.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "play/shapes/ShapeHooks.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "support/FrameDriver.h"
#include "support/PointerDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace scene_tests {

using Cells = std::vector<std::pair<int, int>>;

// Every bus event of a turn in the order heard; a break also names its cell.
class TurnJournal : public IBroadcastSubscriber {
public:
    std::vector<std::string> GetSubscribeEvents() override {
        return {"ON_BEGIN_PLACING_BLOCK", "ON_BLOCK_BREAK", "ON_FINISH_PLACING_BLOCK",
                "ON_HAVE_SHAPE_CAN_NOT_BE_PLACED"};
    }
    // The casts name the exact payload types, so another type sent under these ids makes
    // std::any_cast throw instead of leaving a gap. Broken and Finished grow together with Events,
    // so their sizes equal the number of break and finish events since the last Clear.
    void OnEvent(const std::string& eventId, const std::any& data) override {
        Events.push_back(eventId);
        if (eventId == "ON_BLOCK_BREAK") Broken.push_back(std::any_cast<const BlockData&>(data).Block->DictId);
        if (eventId == "ON_FINISH_PLACING_BLOCK") Finished.push_back(std::any_cast<const BlockShapePlacedData&>(data));
    }
    void Clear() {
        Events.clear();
        Broken.clear();
        Finished.clear();
    }
    std::vector<std::string> Events;
    std::vector<int> Broken;
    std::vector<BlockShapePlacedData> Finished;
};

// The game's play scene, loaded by name as navigation loads it, on the manual
// clock and a 1080 x 1920 screen. Tests put the shapes they need into the row.
class PlaySceneFixture : public ::testing::Test {
protected:
    PlaySceneFixture() {
        // Storage is switched before the player record is reset, so that the record's next read
        // comes from this test's folder and not from what an earlier test left.
        engine::DataFolder::Set(folder.Path());
        engine::Preferences::Open(folder / "prefs.json");
        TilvaroUserData::ResetInstanceForTests();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        ShapeHooks::Reset();
        ResetRunHooks();
        // A fixed seed keeps draws from the shared generator the same on each run, so tests can
        // rely on the shapes they were written against.
        engine::Random::Shared().Seed(23);
        // As navigation stores it before loading the play scene for a classic run.
        DataHelper::SetCurrentGameMode(GameMode::Mode9x9Normal);
        Corvend::InputManager::isTouchAvailable = true;

        GameScenes::Register(driver.Runtime);
        PlayScene::Register(driver.Runtime);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        // The lookups below need the scene's objects to exist, so the load is given two frames
        // first.
        driver.Step(2);

        board = One<GamePlay>();
        levels = One<LevelupSystem>();
        tray = One<BlockShapesController>();
        run = One<GamePlayUI>();
        canvas = One<engine::Canvas>();
        // Drop points are computed from the world positions of cells and slots, so the canvas has
        // to be fitted to the pointer's screen before a test asks for one.
        if (canvas != nullptr) canvas->FitScreen(pointer.Screen());
        if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(&journal);
        // The dealt shapes slide in.
        driver.StepSeconds(1);
    }
    ~PlaySceneFixture() override {
        // The bus holds a pointer to the journal, a member of this fixture, so it must be let go
        // before the members are destroyed. The scene is then unloaded while the hooks, the record
        // and the data folder are still in place for its objects.
        if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(&journal);
        driver.Runtime.Scenes().UnloadAll();
        Corvend::InputManager::isTouchAvailable = true;
        ShapeHooks::Reset();
        BoardHooks::Reset();
        LevelupSystemHooks::Reset();
        ResetRunHooks();
        TilvaroUserData::ResetInstanceForTests();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
    }

    static void ResetRunHooks() {
        RunScreens::Reset();
        RunServices::Reset();
        GoalHooks::Reset();
        GamePlayUI::ResetEvents();
    }

    template <class T>
    static T* One() {
        // Gives null for several live objects as well as for none, so a non-null result also
        // proves that the scene holds exactly one.
        auto found = SceneObjects::FindLive<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }

    ShapeContainer& Slot(int index) { return *tray->allShapeContainers[static_cast<size_t>(index)]; }
    BlockShape* Held(int index) { return Slot(index).blockShape.Get(); }
    // Replaces the row with the given catalogue shapes (an empty id leaves the slot empty).
    void Offer(const std::vector<std::string>& ids) {
        // The old row is cleared and given a frame before new shapes go in. Ids map to slots by
        // position, so there may be no more of them than slots; slots beyond the list stay empty.
        for (int i = 0; i < PlayScene::SlotCount; ++i) Slot(i).Reset();
        driver.Step();
        const auto settings = GamePlaySettings::Current();
        for (size_t i = 0; i < ids.size(); ++i)
            if (!ids[i].empty()) tray->FillShapeInContainer(Slot(static_cast<int>(i)), settings->FindShape(ids[i]), 0);
        driver.StepSeconds(1);
        // Checked last, once the new shapes have settled, so cells meant to block them must be
        // filled before Offer is called.
        tray->CheckBlockShapeCanPlaced();
    }

    Block& Cell(int row, int column) { return *board->GetBlock(row, column); }
    // Sets cells directly instead of dragging a shape, so no points are earned and a line filled
    // this way is not a played move.
    void Fill(const Cells& cells) {
        for (auto [r, c] : cells) Cell(r, c).PlaceBlock(BlockID::Block, true, "Block2");
    }
    int Score() const { return levels->baseData.TotalPoints(); }
    int FilledCount() {
        int n = 0;
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row) n += cell->IsAvailable() ? 0 : 1;
        return n;
    }

    engine::Vector2 SlotCentre(int index) {
        return testing_support::PointerDriver::CentreOf(Slot(index).GetGameObject());
    }
    // The screen point to release at so that the shape's first tile lands on
    // the cell's centre: the shape rides its drag offset above the pointer, at
    // the canvas scale.
    engine::Vector2 PointerFor(const BlockShape& shape, int row, int column) {
        // The first slot's vertical scale stands for the whole row, which holds as long as all
        // slots are scaled alike.
        return playability::LiveBoard::FirstTileDropPoint(shape, Cell(row, column).GetTransform().Position(),
                                                          Slot(0).GetTransform().LossyScale().y);
    }
    // Press the shape in its slot, drag it with its offset and release at `to`.
    void DragFromSlot(int index, engine::Vector2 to) { pointer.DragAt(SlotCentre(index), to, 6); }

    // Declaration order matters: the pointer is built from the driver, so the driver comes first,
    // and the folder, declared before both, outlives them.
    testing_support::TempFolder folder;
    testing_support::FrameDriver driver;
    testing_support::PointerDriver pointer{driver};
    TurnJournal journal;
    GamePlay* board = nullptr;
    LevelupSystem* levels = nullptr;
    BlockShapesController* tray = nullptr;
    GamePlayUI* run = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace scene_tests
