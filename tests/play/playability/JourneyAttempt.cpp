#include "JourneyAttempt.h"

#include "GreedyPlayer.h"
#include "LiveBoard.h"

#include "engine/input/PointerEventData.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/daily/DailyPuzzleDataManager.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystemHooks.h"
#include "play/run/GamePlayUI.h"
#include "play/run/RunScreens.h"
#include "play/run/RunServices.h"
#include "play/run/RunTestState.h"
#include "play/scene/PlayScene.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"

#include <algorithm>
#include <system_error>

#include <unistd.h>

namespace playability {

namespace {

template <class T>
T* One() {
    auto found = SceneObjects::FindLive<T>();
    return found.size() == 1 ? found.front() : nullptr;
}

// Everything but the level-design store, which no run changes; the test that
// plays the attempts drops it before the first and after the last.
void ResetProcessState() {
    run_tests::RunTestState::ResetPlayer();
    run_tests::RunTestState::ResetHooks();
}

// A player waits this long at most for the run to answer.
constexpr double PatienceSeconds = 4.0;
// Frames between two placements: a quick player, who does not wait for new
// shapes to slide in or for effects to end (but does wait for a met goal to
// be booked, see below).
constexpr int PaceFrames = 1;

std::filesystem::path NewDataFolder() {
    static int made = 0;
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (std::filesystem::is_directory("/dev/shm", error)) base = "/dev/shm";
    std::filesystem::path folder =
        base / ("tilvaro-playability-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

const char* NameOf(AttemptEnd end) {
    switch (end) {
    case AttemptEnd::Won: return "won";
    case AttemptEnd::GridFilled: return "filled";
    case AttemptEnd::BombExploded: return "bomb";
    case AttemptEnd::Capped: return "capped";
    case AttemptEnd::Stuck: return "stuck";
    case AttemptEnd::Fault: return "fault";
    }
    return "?";
}

JourneyAttempt::JourneyAttempt() : folder(NewDataFolder()) {
    engine::DataFolder::Set(folder);
    engine::Preferences::Open(folder / "prefs.json");
    ResetProcessState();
    GameScenes::Register(driver.Runtime);
    PlayScene::Register(driver.Runtime);
    // An ad is ready, so the revive offer opens; the player refuses it below.
    RunServices::IsAnyUnitReady = [] { return true; };
    RunScreens::ShowRescueOffer = [this](GameOverReason, bool) {
        offerOpen = true;
        return true;
    };
    RunScreens::ShowGameOverScreen = [this](GameMode, GameOverReason) { endScreenShown = true; };
    // The best score stays in memory: storing it rewrites the preferences file
    // at every point scored, which nothing here reads back.
    LevelupSystemHooks::GetBestScore = [this](GameMode) { return bestScore; };
    LevelupSystemHooks::SetBestScore = [this](int score, GameMode) { bestScore = score; };
}

JourneyAttempt::~JourneyAttempt() {
    driver.Runtime.Scenes().UnloadAll();
    driver.Step();
    ResetProcessState();
    engine::Preferences::Instance().DeleteAll();
    engine::DataFolder::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void JourneyAttempt::Step(int count) { driver.Step(count); }

bool JourneyAttempt::FindScene() {
    run = One<GamePlayUI>();
    board = One<GamePlay>();
    tray = One<BlockShapesController>();
    goals = One<GameplayManager>();
    if (engine::Canvas* canvas = One<engine::Canvas>()) canvas->FitScreen(pointer.Screen());
    return run != nullptr && board != nullptr && tray != nullptr && goals != nullptr;
}

bool JourneyAttempt::BombGoingOff() const {
    for (const BlockList& row : board->allRows)
        for (const Block* cell : row)
            if (cell->GetBlockID() == BlockID::TimeBomb && cell->Hp() <= 0) return true;
    return false;
}

std::optional<Placement> JourneyAttempt::ChooseMove() const { return LiveBoard::Choose(*board, *tray); }

void JourneyAttempt::Drop(const Placement& placement) {
    // The finger goes down on the shape, takes it to where it lets go and
    // lifts, all within one frame: the shape's own press, drag start and
    // release, without the event system's hit tests or the drag's line preview.
    BlockShape& shape = *tray->allShapeContainers[static_cast<size_t>(placement.Slot)]->blockShape.Get();
    const engine::Vector2 to = LiveBoard::DropPoint(*board, *tray, placement);

    engine::PointerEventData finger;
    finger.PointerId = 0;
    finger.Position = finger.PressPosition = testing_support::PointerDriver::CentreOf(shape.GetGameObject());
    finger.PointerCurrentRaycast.Object = &shape.GetGameObject();
    finger.PointerPressRaycast = finger.PointerCurrentRaycast;
    shape.OnPointerDown(finger);
    finger.Delta = to - finger.Position;
    finger.Position = to;
    finger.Dragging = true;
    shape.OnBeginDrag(finger);
    shape.OnPointerUp(finger);
}

bool JourneyAttempt::Landed(const Placement& placement) const { return LiveBoard::Landed(*board, placement); }

AttemptResult JourneyAttempt::Finish(AttemptEnd end, int placements, std::string detail) {
    AttemptResult result;
    result.End = end;
    result.Placements = placements;
    result.CompletePercent = goals != nullptr ? goals->CompletePercent() : 0;
    result.Detail = std::move(detail);
    return result;
}

AttemptResult JourneyAttempt::Play(int level, unsigned seed, int placementCap) {
    TilvaroUserData& record = TilvaroUserData::Instance();
    record.SecuredData.JourneyLevel = level;
    record.Save();
    engine::Random::Shared().Seed(seed);
    DataHelper::SetCurrentGameMode(GameMode::Mode9X9LevelBase);
    driver.Runtime.Scenes().LoadScene(std::string(NavigationController::GameplayScene));
    Step(2);
    if (!FindScene()) return Finish(AttemptEnd::Fault, 0, "the play scene lacks its run parts");
    if (!run->CurrentLevelData() || run->CurrentLevelData()->Level != level)
        return Finish(AttemptEnd::Fault, 0, "the run plays another level");

    const int patience = static_cast<int>(PatienceSeconds * 60);
    int placements = 0;
    int waited = 0;
    bool rescueChecked = false;
    while (true) {
        if (goals->LevelCompleted()) {
            // The booking may wait for the score's short delay.
            for (int f = 0; f < 60 && record.SecuredData.JourneyLevel == level; ++f) Step();
            if (record.SecuredData.JourneyLevel != level + 1)
                return Finish(AttemptEnd::Fault, placements, "the win was not booked");
            return Finish(AttemptEnd::Won, placements);
        }
        if (offerOpen) {
            offerOpen = false;
            run->OnRescueCancelled();
            continue;
        }
        if (RunScreens::GameOverPanelShown()) {
            const GameOverReason reason = run->currentGameOverReason;
            run->OnGameOver();
            Step();
            if (!endScreenShown) return Finish(AttemptEnd::Fault, placements, "no end screen after the confirmation");
            return Finish(reason == GameOverReason::BOMB_EXPLODED ? AttemptEnd::BombExploded : AttemptEnd::GridFilled,
                          placements);
        }
        if (run->isOnRescue && !rescueChecked) {
            rescueChecked = true;
            if (run->currentGameOverReason == GameOverReason::GRID_FILLED && ChooseMove())
                return Finish(AttemptEnd::Fault, placements, "the rescue path started while a shape still fits");
        }
        // Every goal met but the level not completed yet: a bee is still flying to
        // its goal, or a bomb revive holds the completion back.
        const bool completionPending = goals->IsLevelCompleted();
        if (run->isOnRescue || BombGoingOff() || completionPending) {
            if (++waited > patience) return Finish(AttemptEnd::Stuck, placements, "the run did not move on");
            Step();
            continue;
        }
        if (placements >= placementCap) return Finish(AttemptEnd::Capped, placements);

        const std::optional<Placement> move = ChooseMove();
        if (!move) {
            // The fit test after a refill runs a little later; then the rescue path starts.
            if (++waited > patience)
                return Finish(AttemptEnd::Stuck, placements, "nothing fits, yet no rescue path started");
            Step();
            continue;
        }
        waited = 0;
        Drop(*move);
        ++placements;
        if (!Landed(*move))
            return Finish(AttemptEnd::Fault, placements,
                          "the drag did not place slot " + std::to_string(move->Slot) + " on (" +
                              std::to_string(move->Cells.front().first) + "," +
                              std::to_string(move->Cells.front().second) + ")");
        Step(PaceFrames);
    }
}

} // namespace playability
