/*
 * Times three ways of asking whether the offered shapes still fit on the board: a synced bit
 * board, a plain scan over the cell objects and a scan through colliders. Each benchmark builds
 * one FitScene, whose constructor loads a scene, generates the board, creates the shapes and then
 * fills cells, and calls one of the RowFits methods in its loop. The benchmark's argument is the
 * board kind. The board stays as the constructor left it, so the three are measured on equal
 * cells.
 */
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "play/board/Block.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapePlacementChecker.h"
#include "play/shapes/GamePlaySettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A play scene with a 9x9 board and three offered shapes that may turn.
// Board kinds: 0 leaves only isolated single cells free, so no offered shape
// fits and every orientation of every shape is tried; 1 is a random half-full
// board.
class FitScene {
public:
    explicit FitScene(int boardKind) {
        // The shipped settings are shared and const, so rotation is turned on in a copy that this
        // scene keeps.
        auto shipped = std::make_shared<GamePlaySettings>(*GamePlaySettings::Shipped());
        shipped->mode_9X9.allowRotation = true;
        settings = shipped;
        runtime.Scenes().Register("Fit", [](engine::Scene&) {}, 0);
        runtime.Scenes().LoadScene("Fit");
        Frame();
        engine::Scene& scene = *runtime.Scenes().ActiveScene();
        engine::GameObject& boardObject = scene.CreateObject("Board");
        board = &boardObject.AddComponent<GamePlay>();
        // Set before GenerateBoard runs, so the board has its mode settings by then.
        board->currentModeSettings = &settings->mode_9X9;
        boardObject.AddComponent<BoardGenerator>().GenerateBoard();
        engine::GameObject& row = scene.CreateObject("Row");
        checker = &row.AddComponent<BlockShapePlacementChecker>();
        for (const char* id : {"O3", "I5", "C3"})
            shapes.push_back(&BlockShape::Create(row, *settings->FindShape(id), settings->mode_9X9));
        Frame();

        // The fixed seed gives board kind 1 the same cells in every benchmark.
        engine::Random random(3);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                // Kind 0 frees the cells with an even row and an even column, 5 * 5 = 25 of 81.
                // (0, 0) and (0, 2) are free while (0, 1) and (1, 0) are filled, so no two free
                // cells share an edge.
                const bool free = boardKind == 0 ? (r % 2 == 0 && c % 2 == 0) : random.Value() < 0.5f;
                if (!free) board->allRows[static_cast<size_t>(r)][static_cast<size_t>(c)]->PlaceBlock(BlockID::Block, true);
            }
    }

    void Frame() {
        clock.Advance(16667);
        runtime.RunFrame();
    }

    // Reads the cells, then tests each offered shape in its four orientations.
    bool RowFitsWithBitBoard() {
        // FitsOnSyncedBoard works on what was read here, so the sync comes first and its cost is
        // part of the measured time.
        checker->SyncBoard();
        bool any = false;
        // The call stands left of ||, so every shape is tested even after one has fitted; the
        // other two methods do the same to keep the work comparable.
        for (BlockShape* shape : shapes) any = checker->FitsOnSyncedBoard(*shape) || any;
        return any;
    }

    // The reference: every orientation, every cell, every tile, straight off the cell objects.
    bool RowFitsWithNaiveScan() {
        bool any = false;
        const auto& rows = board->allRows;
        const int n = static_cast<int>(rows.size());
        for (BlockShape* shape : shapes) {
            bool fits = false;
            // The search for one shape ends at its first fit, through the !fits in all three loop
            // conditions.
            for (int turns = 0; turns < 4 && !fits; ++turns) {
                const auto& tiles = shape->Orientation(turns).Tiles();
                for (int r = 0; r < n && !fits; ++r) {
                    for (int c = 0; c < n && !fits; ++c) {
                        bool all = true;
                        for (auto [dr, dc] : tiles) {
                            const int tr = r + dr, tc = c + dc;
                            // Only the upper edges are checked, which relies on tile offsets that
                            // are never negative.
                            if (tr >= n || tc >= n || !rows[static_cast<size_t>(tr)][static_cast<size_t>(tc)]->IsAvailable()) {
                                all = false;
                                break;
                            }
                        }
                        fits = all;
                    }
                }
            }
            any = fits || any;
        }
        return any;
    }

    // The clone-and-probe scan through the cells' colliders.
    bool RowFitsWithProbes() {
        bool any = false;
        for (BlockShape* shape : shapes) any = checker->CheckShapeCanbePlacedByScan(*shape) || any;
        return any;
    }

    engine::ManualClock clock;
    // Holds a pointer to the clock, so the clock is declared first and outlives the runtime.
    engine::Runtime runtime{&clock};
    std::shared_ptr<const GamePlaySettings> settings;
    GamePlay* board = nullptr;
    BlockShapePlacementChecker* checker = nullptr;
    std::vector<BlockShape*> shapes;
};

void BM_PlayFitTest_BitBoard(benchmark::State& state) {
    // Built outside the loop, so the set-up is not timed.
    FitScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.RowFitsWithBitBoard());
}
BENCHMARK(BM_PlayFitTest_BitBoard)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_PlayFitTest_NaiveScan(benchmark::State& state) {
    FitScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.RowFitsWithNaiveScan());
}
BENCHMARK(BM_PlayFitTest_NaiveScan)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_PlayFitTest_ProbeScan(benchmark::State& state) {
    FitScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.RowFitsWithProbes());
}
// Reported in microseconds, while the other two report nanoseconds.
BENCHMARK(BM_PlayFitTest_ProbeScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
