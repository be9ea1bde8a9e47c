#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelupSystem.h"
#include "play/scene/PlayScene.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts what one release raises on the bus.
class TurnCounter : public IBroadcastSubscriber {
public:
    std::vector<std::string> GetSubscribeEvents() override {
        return {"ON_BEGIN_PLACING_BLOCK", "ON_BLOCK_BREAK", "ON_FINISH_PLACING_BLOCK"};
    }
    void OnEvent(const std::string& eventId, const std::any& data) override {
        if (eventId == "ON_BEGIN_PLACING_BLOCK") ++Begun;
        if (eventId == "ON_BLOCK_BREAK") ++Breaks;
        if (eventId == "ON_FINISH_PLACING_BLOCK") Broken = std::any_cast<const BlockShapePlacedData&>(data).BrokenBlocks;
    }
    void Clear() { Begun = Breaks = Broken = 0; }
    int Begun = 0, Breaks = 0, Broken = 0;
};

// The game's play scene on a manual clock, with its own data folder. Before
// each placement the row and the column through the middle cell are filled
// but for that cell, a single tile is pressed in the first slot and held over
// it, and the run counters start afresh, so every placement clears 17 cells
// and no inner level-up or gem spawn varies the work.
class PlacementScene {
public:
    PlacementScene() {
        folder = std::filesystem::temp_directory_path() / ("tilvaro-placement-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::DataFolder::Set(folder);
        engine::Preferences::Open(folder / "prefs.json");
        // The figure is the play code's, not the terminal's: the haptic stand-in logs every clear.
        engine::Log::SetEnabled(false);
        engine::Random::Shared().Seed(5);
        engine::Input::Of(runtime).SetScreenSize(engine::Input::DefaultScreenSize);

        GameScenes::Register(runtime);
        PlayScene::Register(runtime);
        runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
        Frames(3);
        board = One<GamePlay>();
        tray = One<BlockShapesController>();
        levels = One<LevelupSystem>();
        if (engine::Canvas* canvas = One<engine::Canvas>()) canvas->FitScreen(engine::Input::DefaultScreenSize);
        if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(&counter);
        single = GamePlaySettings::Current()->FindShape("1x1");
        Frames(60);
    }
    ~PlacementScene() {
        if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(&counter);
        runtime.Scenes().UnloadAll();
        engine::Preferences::Instance().DeleteAll();
        engine::DataFolder::Reset();
        engine::Log::SetEnabled(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    bool Ready() const { return board != nullptr && tray != nullptr && levels != nullptr && single != nullptr; }

    // Untimed: the board, the counters and a pressed single tile over the middle cell.
    BlockShape* Prepare() {
        Frames(1);
        for (const auto& row : board->allRows)
            for (Block* cell : row) {
                const bool onLines = (cell->RowId == Middle) != (cell->ColumnId == Middle);
                if (onLines && cell->IsAvailable()) cell->PlaceBlock(BlockID::Block, true, "Block3");
                if (!onLines && !cell->IsAvailable()) cell->PlaceBlock(BlockID::Empty, true);
            }
        levels->LoadLevelupSystemData(std::nullopt);

        ShapeContainer& slot = *tray->allShapeContainers.front();
        if (!slot.IsEmpty() && slot.blockShape->id != single->id) {
            slot.Reset();
            Frames(1);
        }
        if (slot.IsEmpty()) tray->FillShapeInContainer(slot, single, 0);
        BlockShape* shape = slot.blockShape.Get();
        if (shape == nullptr) return nullptr;
        engine::GameObject& object = shape->GetGameObject();
        press.PointerCurrentRaycast.Object = &object;
        shape->OnPointerDown(press);
        // Held still over the cell, as at the end of a drag.
        engine::Tweens::KillTweensOf(object);
        object.GetTransform().SetLocalScale({1, 1, 1});
        const engine::Vector3 cell = board->GetBlock(Middle, Middle)->GetTransform().Position();
        object.GetTransform().SetPosition(cell);
        counter.Clear();
        return shape;
    }

    // Timed: the release over the board.
    void Release(BlockShape& shape) { shape.OnPointerUp(press); }

    bool ClearedBothLines() const { return counter.Begun == 1 && counter.Breaks == 17 && counter.Broken == 17; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(16667);
            runtime.RunFrame();
        }
    }

private:
    template <class T>
    static T* One() {
        auto found = SceneObjects::FindLive<T>();
        return found.empty() ? nullptr : found.front();
    }

    static constexpr int Middle = 4;
    std::filesystem::path folder;
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    GamePlay* board = nullptr;
    BlockShapesController* tray = nullptr;
    LevelupSystem* levels = nullptr;
    const ShapeTemplate* single = nullptr;
    engine::PointerEventData press;
    TurnCounter counter;
};

// One release of a single tile that completes the middle row and column: the
// begin event, the tile written, 17 cells cleared with a break event each,
// scoring, the finish event with its placement points, and the row's fit test
// on the two shapes left.
void BM_PlayPlacement_RowAndColumn(benchmark::State& state) {
    PlacementScene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the play scene did not load");
        return;
    }
    for (auto _ : state) {
        BlockShape* shape = scene.Prepare();
        if (shape == nullptr) {
            state.SkipWithError("no single tile to place");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        scene.Release(*shape);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!scene.ClearedBothLines()) {
            state.SkipWithError("the placement did not clear the row and the column");
            return;
        }
    }
    state.SetLabel("target: median <= 50 us");
}
BENCHMARK(BM_PlayPlacement_RowAndColumn)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

} // namespace
