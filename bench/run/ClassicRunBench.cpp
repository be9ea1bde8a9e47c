#include "GameRun.h"

#include "foundation/core/SceneObjects.h"
#include "play/board/GamePlay.h"
#include "play/playability/LiveBoard.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/navigation/NavigationController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using run_bench::GameRun;

template <class T>
T* One() {
    auto found = SceneObjects::FindLive<T>();
    return found.empty() ? nullptr : found.front();
}

constexpr double FrameBudgetMs = 1000.0 / 60;
constexpr int MoveLimit = 30;
// Frames a drag takes from press to release; a finger crossing the screen.
constexpr int DragSteps = 14;
// The row refills (0.3 s wait, 0.5 s slide) before the next pick.
constexpr double AfterMove = 0.9;

struct Figures {
    double Median = 0, Max = 0;
    int Over = 0;
};

Figures Measure(std::vector<double> frames) {
    Figures out;
    if (frames.empty()) return out;
    out.Max = *std::max_element(frames.begin(), frames.end());
    out.Over = static_cast<int>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > FrameBudgetMs; }));
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    out.Median = frames[frames.size() / 2];
    return out;
}

// A classic run played through the real game at 1080 x 1920: from the home
// screen's CLASSIC button through the scene change into the play scene, then
// the greedy player's moves dragged with the pointer, every frame drawn. The
// time shown is the median frame; the counters hold the worst frame, the
// frames over a 60 Hz budget, the scene change's worst frame and the median of
// the frames in which a shape was being dragged.
void BM_ClassicRun1080x1920(benchmark::State& state) {
    for (auto _ : state) {
        GameRun game;
        if (!game.StepUntil([&] { return game.ButtonLabelled("CONTINUE") != nullptr; }, 12)) {
            state.SkipWithError("no Continue button on the loading screen");
            return;
        }
        game.Tap(*game.ButtonLabelled("CONTINUE"));
        if (!game.StepUntil([&] { return game.At(NavigationController::MainScene); }, 5)) {
            state.SkipWithError("the home scene did not come up");
            return;
        }
        game.Step(60);
        engine::GameObject* classic = game.ButtonLabelled("CLASSIC");
        if (classic == nullptr) {
            state.SkipWithError("no CLASSIC button at home");
            return;
        }

        game.Record(true);
        game.Tap(*classic);
        auto running = [&] { return game.At(NavigationController::GameplayScene) && One<GamePlayUI>() != nullptr; };
        if (!game.StepUntil(running, 5)) {
            state.SkipWithError("the play scene did not come up");
            return;
        }
        const std::vector<double> sceneChange = game.Frames();
        game.Step(60);
        const double fullRedraw = game.FullRedraw(getenv("RUN_REDRAWS") ? atoi(getenv("RUN_REDRAWS")) : 20);

        std::vector<double> dragging;
        int moves = 0;
        while (moves < MoveLimit) {
            GamePlayUI* run = One<GamePlayUI>();
            GamePlay* board = One<GamePlay>();
            BlockShapesController* tray = One<BlockShapesController>();
            if (run == nullptr || board == nullptr || tray == nullptr || run->isOnRescue) break;
            std::optional<playability::Placement> move = playability::LiveBoard::Choose(*board, *tray);
            if (!move) break;
            const ShapeContainer& slot = *tray->allShapeContainers[static_cast<size_t>(move->Slot)];
            const size_t before = game.Frames().size();
            game.Drag(GameRun::CentreOf(slot.GetGameObject()), playability::LiveBoard::DropPoint(*board, *tray, *move),
                      DragSteps);
            dragging.insert(dragging.end(), game.Frames().begin() + static_cast<long>(before), game.Frames().end());
            ++moves;
            game.StepUntil([&] { return run->isOnRescue; }, AfterMove);
        }
        game.Record(false);

        const Figures all = Measure(game.Frames());
        const Figures change = Measure(sceneChange);
        const Figures drags = Measure(dragging);
        state.SetIterationTime(all.Median / 1000);
        state.counters["median_ms"] = all.Median;
        state.counters["max_ms"] = all.Max;
        state.counters["over_16.7ms"] = all.Over;
        state.counters["frames"] = static_cast<double>(game.Frames().size());
        state.counters["moves"] = moves;
        state.counters["change_max_ms"] = change.Max;
        state.counters["change_frames"] = static_cast<double>(sceneChange.size());
        state.counters["drag_median_ms"] = drags.Median;
        state.counters["full_redraw_ms"] = fullRedraw;
        state.SetLabel("target: median <= 4 ms, no frame over 16.7 ms");
    }
}
BENCHMARK(BM_ClassicRun1080x1920)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
