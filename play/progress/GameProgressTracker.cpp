/*
 * Keeps the record of the running game and saves it. A started game creates an empty record, a
 * placed shape or an explicit request schedules a delayed SaveProgress, and game over deletes the
 * record. Snapshot fills the record from the live scene objects just before it is used. The codec
 * installed here does the same when the user data is written, so a tracked record is stored with
 * the current state whoever triggers the write. GetGameProgress is the loading side: it moves over
 * a run kept under the older key and rejects journey runs that no longer fit.
 */
#include "play/progress/GameProgressTracker.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/core/Corvend/Singleton.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/userdata/ProgressDataCodec.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/DataHelper.h"
#include "foundation/utils/EnumText.h"
#include "play/board/GamePlay.h"
#include "play/goals/GameplayManager.h"
#include "play/levels/LevelDesign.h"
#include "play/levels/LevelupSystem.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressDataJson.h"
#include "play/run/GamePlayUI.h"
#include "play/run/ScoreManager.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GameModeSettings.h"
#include "play/shapes/GamePlaySettings.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace {

// The slot is weak, so it does not keep a tracker alive; Active also checks that the object is
// still live.
engine::Weak<GameProgressTracker>& ActiveSlot() {
    static engine::Weak<GameProgressTracker> active;
    return active;
}

// Looks up without creating: a save must never add objects to a scene.
template <class T>
T* Existing() {
    // The scene's singletons are registered when they wake; a search is the fallback.
    if constexpr (std::is_base_of_v<Corvend::Singleton<T>, T>)
        if (T* registered = T::Registered()) return registered;
    auto found = SceneObjects::FindLive<T>();
    return found.empty() ? nullptr : found.front();
}

// Prefers the object the run refers to and searches the scene only when that reference is unset or
// no longer live.
template <class T>
T* OrExisting(const engine::Weak<T>& set) {
    if (T* value = set.Get(); SceneObjects::IsLive(value)) return value;
    return Existing<T>();
}

} // namespace

std::string GameProgressTracker::LegacyKey(GameMode mode) {
    return std::string(LegacyKeyPrefix) + EnumText::Name(mode);
}

GameProgressTracker* GameProgressTracker::Active() {
    GameProgressTracker* tracker = ActiveSlot().Get();
    return SceneObjects::IsLive(tracker) ? tracker : nullptr;
}

void GameProgressTracker::InstallCodec() {
    // Both GetGameProgress and Awake come through here, so a load works before a tracker has
    // woken, and later calls change nothing.
    if (ProgressDataCodec::IsInstalled()) return;
    ProgressDataCodec::Install(
        [](const ProgressData& data) {
            // The record is written with the run as it stands now, whoever saves it.
            if (GameProgressTracker* tracker = Active(); tracker != nullptr && tracker->TracksRecord(data)) {
                tracker->Snapshot(*tracker->currentProgressData);
                // Writes the tracker's own record even when the one passed in is the record handed
                // out at load, which would still hold the state of that moment.
                return ProgressDataJson::Write(*tracker->currentProgressData);
            }
            return ProgressDataJson::Write(data);
        },
        [](const nlohmann::json& stored) { return ProgressDataJson::Read(stored); });
}

void GameProgressTracker::Awake() {
    Corvend::Singleton<GameProgressTracker>::Awake();
    InstallCodec();
}

void GameProgressTracker::OnEnable() {
    ActiveSlot() = this;
    startedListener = GamePlayUI::OnGameStartedEvent.Add([this](GameMode mode) { OnGameStarted(mode); });
    placedListener = GamePlayUI::OnShapePlacedEvent.Add([this] { OnShapePlaced(); });
    overListener = GamePlayUI::OnGameOverEvent.Add([this](GameMode mode) { OnGameOver(mode); });
}

void GameProgressTracker::OnDisable() {
    GamePlayUI::OnGameStartedEvent.Remove(startedListener);
    GamePlayUI::OnShapePlacedEvent.Remove(placedListener);
    GamePlayUI::OnGameOverEvent.Remove(overListener);
    startedListener = placedListener = overListener = 0;
    // Another tracker may have been enabled in the meantime; its entry must stay.
    if (ActiveSlot().Get() == this) ActiveSlot().Reset();
}

GameMode GameProgressTracker::CurrentGameMode() const {
    if (const GamePlayUI* run = Existing<GamePlayUI>()) return run->currentGameMode;
    return DataHelper::CurrentGameMode();
}

// The settings of the run in the scene come first; the general mode settings serve when there is
// no run or it has none yet.
bool GameProgressTracker::SaveProgressEnabled() const {
    const GamePlayUI* run = Existing<GamePlayUI>();
    if (run != nullptr && run->currentModeSettings != nullptr) return run->currentModeSettings->saveProgress;
    return GamePlaySettings::CurrentModeSettings().saveProgress;
}

// Compares addresses, not contents. It covers the current record and the one last given out by
// GetGameProgress, which the user data may still hold until the first save. Without a current
// record nothing is tracked, so InstallCodec can dereference it.
bool GameProgressTracker::TracksRecord(const ProgressData& data) const {
    if (!currentProgressData) return false;
    return &data == currentProgressData.get() || &data == handedOutRecord.get();
}

std::shared_ptr<ProgressData> GameProgressTracker::GetGameProgress(GameMode mode) {
    InstallCodec();
    // Has to run before the read below, so that a run found under the older key is returned by
    // this same call.
    TakeOverLegacyRecord(mode);
    std::shared_ptr<ProgressData> record = TilvaroUserData::Instance().GetGameplayProgress(mode);
    if (record && mode == GameMode::Mode9X9LevelBase && !IsResumableJourneyRecord(*record)) {
        engine::Log::Warning("[GameProgressTracker] GetGameProgress: the saved journey run cannot be resumed "
                             "(its level or goals are gone); the level starts fresh");
        record.reset();
    }
    // Remembered so that TracksRecord recognises this object if the user data is written before
    // SaveProgress has replaced it. A rejected or missing run leaves it null.
    handedOutRecord = record;
    return record;
}

// The saved puzzle must be the one the player's current journey level uses now, and its data must
// still exist. If the level has since been given another PuzzleId, the run is refused.
bool GameProgressTracker::IsResumableJourneyRecord(const ProgressData& record) {
    if (!record.CanRestoreGoals()) return false;
    const LevelDesign::LevelDesign& design = LevelDesign::LevelDesign::Instance();
    const auto level = design.GetLevelData(TilvaroUserData::Instance().SecuredData.JourneyLevel);
    if (!level || level->PuzzleId != record.puzzleData->Id) return false;
    return design.GetPuzzleData(record.puzzleData->Id).has_value();
}

void GameProgressTracker::TakeOverLegacyRecord(GameMode mode) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    const std::string key = LegacyKey(mode);
    if (!prefs.HasKey(key)) return;
    nlohmann::json json;
    try {
        json = engine::ReadBoundedJsonOrThrow(prefs.GetString(key));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Load Progress Error: ") + e.what());
        // The key is kept on failure, so the next load tries again and logs again.
        return;
    }
    std::shared_ptr<ProgressData> record = ProgressDataJson::Read(json);
    if (!record) {
        engine::Log::Error("Load Progress Error: the saved run is not a JSON object");
        return;
    }
    // The earlier form knew neither the puzzle nor the multiplier state.
    record->puzzleData.reset();
    record->scoreModeMultiplierSpawner.reset();
    TilvaroUserData::Instance().SaveGameplayProgress(mode, record);
    // Removed only after the record has been passed to the user data; the other order would leave
    // a moment with the run in neither place.
    prefs.DeleteKey(key);
    prefs.Save();
}

// A part whose source object is not found keeps the value the record already had, so a snapshot
// taken while the scene is incomplete does not blank it.
void GameProgressTracker::Snapshot(ProgressData& record) const {
    GamePlayUI* run = Existing<GamePlayUI>();
    GamePlay* board = run != nullptr ? OrExisting(run->gamePlay) : Existing<GamePlay>();
    if (board != nullptr) record.gridData = BoardProgress::GetGridData(*board);

    BlockShapesController* shapes = run != nullptr ? OrExisting(run->blockShapesController) : Existing<BlockShapesController>();
    if (shapes != nullptr) {
        record.currentShapesInfo = shapes->GetCurrentShapesInfo();
        record.totalShapesPlaced = shapes->GetTotalShapesPlaced();
    }
    if (run != nullptr) {
        if (ScoreManager* score = OrExisting(run->scoreManager)) record.score = score->Score;
        record.totalLinesCompleted = run->totalLinesCompleted;
        record.rescueDone = run->rescueDone;
    }
    LevelupSystem* levels = run != nullptr ? OrExisting(run->levelupSystem) : Existing<LevelupSystem>();
    if (levels != nullptr) record.levelupSystemData = levels->baseData;
    if (GameplayManager* goals = GameplayManager::Instance()) {
        // Progress is replaced only when the goal tracker has some, while the puzzle and the
        // spawner below are taken over even when they are empty.
        if (goals->RequirementsProgress()) record.requirementsProgress = goals->RequirementsProgress();
        record.puzzleData = goals->CurrentPuzzleData();
        record.scoreModeMultiplierSpawner = goals->ScoreModeMultiplierSpawner();
    }
}

// Returns the tracker's own record, not a copy; the next snapshot changes what the caller holds.
std::shared_ptr<ProgressData> GameProgressTracker::GetCurrentProgressData() {
    if (!currentProgressData) currentProgressData = std::make_shared<ProgressData>();
    Snapshot(*currentProgressData);
    return currentProgressData;
}

void GameProgressTracker::SaveProgress() {
    // No record means that no run has started or that it was cleared, so a delayed save firing
    // after ClearProgressData writes nothing as long as no new run has begun.
    if (!currentProgressData) return;
    // A won level's run is gone for good; a save still pending from before the win must not bring it back.
    if (const GameplayManager* goals = GameplayManager::Instance(); goals != nullptr && goals->LevelCompleted()) return;
    Snapshot(*currentProgressData);
    // From here on the player record holds this run's own record.
    handedOutRecord.reset();
    TilvaroUserData::Instance().SaveGameplayProgress(CurrentGameMode(), currentProgressData);
}

void GameProgressTracker::SaveProgressExplicitly() {
    if (!SaveProgressEnabled()) return;
    // Cancelling first restarts the delay, so several requests in quick succession end in one save
    // after the last of them.
    CancelInvoke(ExplicitSaveInvokeName);
    Invoke(ExplicitSaveInvokeName, ExplicitSaveDelay, [this] { SaveProgress(); });
}

// Both references are dropped before the stored record is deleted, so the codec no longer treats
// any record as the running game.
void GameProgressTracker::ClearProgressData() {
    currentProgressData.reset();
    handedOutRecord.reset();
    TilvaroUserData::Instance().DeleteGameplayProgress(CurrentGameMode());
}

// Starts with an empty record for a resumed run too; the next snapshot fills it from the restored
// scene.
void GameProgressTracker::OnGameStarted(GameMode) { currentProgressData = std::make_shared<ProgressData>(); }

void GameProgressTracker::OnShapePlaced() {
    if (!SaveProgressEnabled()) return;
    const GameplayManager* goals = GameplayManager::Instance();
    // Without a goal tracker a placement does not schedule a save, though SaveProgressExplicitly
    // still would. SaveProgress checks for a won level again, because the win can come during the
    // delay.
    if (goals == nullptr || goals->LevelCompleted()) return;
    Invoke(PlacementSaveInvokeName, PlacementSaveDelay, [this] { SaveProgress(); });
}

void GameProgressTracker::OnGameOver(GameMode) { ClearProgressData(); }
