/*
 * Runs a classic 9x9 game on an already built scene. Start joins the event bus and calls
 * StartClassicRun, which configures the board and tray, loads the level data, generates the board
 * and deals the shapes. From then on control comes from outside: finished placements arrive
 * through OnEvent and become points, and a dead end arrives through the rescue hook and is counted
 * and logged.
 */
#include "play/scene/PlaySceneRun.h"

#include "engine/core/Log.h"
#include "foundation/GameMode.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/BoardGenerator.h"
#include "play/board/GamePlay.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/levels/LevelupSystem.h"
#include "play/shapes/BlockShapePlacedData.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeHooks.h"

#include <optional>

namespace {

constexpr const char* FinishPlacing = "ON_FINISH_PLACING_BLOCK";

// Folds two failures, an expired handle and an object that is no longer live, into one null, so
// callers need a single check.
template <class T>
T* Live(const engine::Weak<T>& handle) {
    T* object = handle.Get();
    return SceneObjects::IsLive(object) ? object : nullptr;
}

} // namespace

void PlaySceneRun::OnEnable() {
    engine::Weak<PlaySceneRun> self(this);
    // Captures a weak handle, so a call after this component is destroyed does nothing instead of
    // touching freed memory.
    ShapeHooks::TryRescueGame = [self](GameOverReason) {
        if (PlaySceneRun* run = self.Get()) run->OnDeadEnd();
    };
    if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(this);
}

void PlaySceneRun::OnDisable() {
    ShapeHooks::TryRescueGame = nullptr;
    if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(this);
}

void PlaySceneRun::Start() {
    // The bus may have woken after this component was enabled.
    if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(this);
    StartClassicRun();
}

void PlaySceneRun::StartClassicRun() {
    GamePlay* board = Live(gamePlay);
    BoardGenerator* generator = Live(boardGenerator);
    BlockShapesController* tray = Live(blockShapesController);
    LevelupSystem* levels = Live(levelupSystem);
    // Checked before anything is changed, so a missing part leaves no half-configured run. The
    // popup is looked up separately because the run can do without it.
    if (board == nullptr || generator == nullptr || tray == nullptr || levels == nullptr) {
        engine::Log::Error("[PlaySceneRun] StartClassicRun: the scene lacks its board, row or run counters");
        return;
    }
    LevelUpNotifyPopup* popup = Live(levelUpNotifyPopup);

    // Kept in a member because the board is given a pointer into this object; a local could
    // release the settings while the board still refers to them.
    settings = GamePlaySettings::Current();
    board->currentModeSettings = &settings->mode_9X9;
    board->currentGameMode = GameMode::Mode9x9Normal;
    board->boardGenerator = generator;
    board->blockShapesController = tray;
    tray->SetSettings(settings);
    if (popup != nullptr) popup->SetEnable(true);

    // Classic plays level 0, which reads as the first row of each table.
    const LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
    // Without a level there is no puzzle id to look up, so the puzzle is left empty too and both
    // are passed on as empty optionals.
    std::optional<LevelDesign::LevelData> level = design.GetLevelData(0);
    std::optional<LevelDesign::PuzzleData> puzzle =
        level ? design.GetPuzzleData(level->PuzzleId) : std::optional<LevelDesign::PuzzleData>{};
    // The pools must exist before the first shapes are dealt, whichever Start runs first.
    levels->BuildPools();
    levels->SetupLevelDesign(GameMode::Mode9x9Normal, level, puzzle);
    levels->LoadLevelupSystemData(std::nullopt);

    // The order matters: the board must exist before shapes are dealt, and the fit check needs
    // both the cells and the shapes.
    generator->GenerateBoard();
    tray->PrepareShapeContainer(nullptr);
    tray->CheckAllShapesCanbePlaced();
    if (popup != nullptr) popup->Reset();
}

std::vector<std::string> PlaySceneRun::GetSubscribeEvents() { return {FinishPlacing}; }

void PlaySceneRun::OnEvent(const std::string& eventId, const std::any& data) {
    if (eventId != FinishPlacing) return;
    // The pointer form of any_cast yields null for a payload of another type instead of throwing,
    // so such an event is ignored.
    const auto* placed = std::any_cast<BlockShapePlacedData>(&data);
    if (placed == nullptr || !placed->IsPlaced) return;
    LevelupSystem* levels = Live(levelupSystem);
    if (levels == nullptr) return;
    // Classic placement points: the shape's tiles times the player's multiplier.
    const float multiplier = TilvaroUserData::Instance().ScoreMultiplier.Multiplier();
    // The cast drops the fraction: 5 tiles at a multiplier of 1.5 make 7.5 and score 7.
    levels->IncreaseDirectedPoints(static_cast<int>(multiplier * static_cast<float>(placed->ActiveBlockCount)));
}

void PlaySceneRun::OnDeadEnd() {
    // Only counts and logs; nothing here stops the run or offers a revive.
    ++deadEnds;
    engine::Log::Info(DeadEndLog);
}
