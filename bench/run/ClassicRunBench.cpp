#include "GameRun.h"

#include "engine/render/SpriteRasterCache.h"
#include "foundation/core/SceneObjects.h"
#include "play/board/GamePlay.h"
#include "play/playability/LiveBoard.h"
#include "play/run/GamePlayUI.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/navigation/NavigationController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// What one played run measured; false (with the reason) when the game did not get through.
struct Run {
    Figures All, Change, Drags;
    size_t Frames = 0, ChangeFrames = 0;
    int Moves = 0;
    double FullRedraw = 0;
};

bool Play(GameRun& game, Run& out, std::string& failure) {
    if (!game.StepUntil([&] { return game.ButtonLabelled("CONTINUE") != nullptr; }, 12)) {
        failure = "no Continue button on the loading screen";
        return false;
    }
    game.Tap(*game.ButtonLabelled("CONTINUE"));
    if (!game.StepUntil([&] { return game.At(NavigationController::MainScene); }, 5)) {
        failure = "the home scene did not come up";
        return false;
    }
    game.Step(60);
    engine::GameObject* classic = game.ButtonLabelled("CLASSIC");
    if (classic == nullptr) {
        failure = "no CLASSIC button at home";
        return false;
    }

    game.Record(true);
    game.Tap(*classic);
    auto running = [&] { return game.At(NavigationController::GameplayScene) && One<GamePlayUI>() != nullptr; };
    if (!game.StepUntil(running, 5)) {
        failure = "the play scene did not come up";
        return false;
    }
    const std::vector<double> sceneChange = game.Frames();
    game.Step(60);
    out.FullRedraw = game.FullRedraw(20);

    std::vector<double> dragging;
    while (out.Moves < MoveLimit) {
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
        ++out.Moves;
        game.StepUntil([&] { return run->isOnRescue; }, AfterMove);
    }
    game.Record(false);
    out.All = Measure(game.Frames());
    out.Change = Measure(sceneChange);
    out.Drags = Measure(dragging);
    out.Frames = game.Frames().size();
    out.ChangeFrames = sceneChange.size();
    return true;
}

// Set in the process that plays the first launch for the one that measures the next.
constexpr const char* FirstLaunchFolder = "TILVARO_RUN_BENCH_FIRST_LAUNCH";

// The first launch runs in a process of its own, as a real one would: the
// game keeps process-wide state that a second launch must not find.
bool PlayFirstLaunch(const std::filesystem::path& folder) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return false;
    const std::string program = self.string();
    const std::string filter = "--benchmark_filter=^BM_ClassicRun1080x1920/";
    std::vector<std::string> settings;
    for (char** e = environ; *e != nullptr; ++e) settings.emplace_back(*e);
    settings.push_back(std::string(FirstLaunchFolder) + "=" + folder.string());
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    // The launch played through when it left the list of the sprites it drew.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::exists(folder / engine::SpriteRasterCache::FileName, failed);
}

// A classic run played through the real game at 1080 x 1920: from the home
// screen's CLASSIC button through the scene change into the play scene, then
// the greedy player's moves dragged with the pointer, every frame drawn. It is
// measured twice: at a first launch over an empty data folder (in a process of
// its own, printed first), then at the next launch over the folder that one
// left, as a returning player starts. The time shown is the median frame; the
// counters hold the worst frame, the frames over a 60 Hz budget, the scene
// change's worst frame, the median of the frames in which a shape was being
// dragged and the time to draw the play screen whole.
void BM_ClassicRun1080x1920(benchmark::State& state) {
    const char* firstFolder = std::getenv(FirstLaunchFolder);
    const bool first = firstFolder != nullptr;
    const std::filesystem::path folder =
        first ? std::filesystem::path(firstFolder)
              : std::filesystem::temp_directory_path() / ("tilvaro-run-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        if (!first && !PlayFirstLaunch(folder)) {
            state.SkipWithError("the first launch did not play through");
            return;
        }
        Run run;
        std::string failure;
        bool played = false;
        {
            GameRun game(folder, first);
            played = Play(game, run, failure);
        }
        if (!first) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        if (!played) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(run.All.Median / 1000);
        state.counters["median_ms"] = run.All.Median;
        state.counters["max_ms"] = run.All.Max;
        state.counters["over_16.7ms"] = run.All.Over;
        state.counters["frames"] = static_cast<double>(run.Frames);
        state.counters["moves"] = run.Moves;
        state.counters["change_max_ms"] = run.Change.Max;
        state.counters["change_frames"] = static_cast<double>(run.ChangeFrames);
        state.counters["drag_median_ms"] = run.Drags.Median;
        state.counters["full_redraw_ms"] = run.FullRedraw;
        state.SetLabel(std::string(first ? "first launch" : "next launch") + "; target: median <= 4 ms, no frame over 16.7 ms");
    }
}
BENCHMARK(BM_ClassicRun1080x1920)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
