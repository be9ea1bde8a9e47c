#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"

#include <memory>
#include <string>
#include <string_view>

class ProgressData;

// Keeps the running game of the play scene's run in the player record: a
// snapshot 1 s after every placement and 2 s after a revive decision, cleared
// when the run ends, handed to the run controller when a run starts. While a
// run is tracked, every save of the player record writes a fresh snapshot of
// it, so the board, score and goals in the file always belong together.
class GameProgressTracker : public Corvend::Singleton<GameProgressTracker> {
public:
    // The record of the run in progress; none before a run starts and after it ends.
    std::shared_ptr<ProgressData> currentProgressData;

    // The stored record of a mode, after taking over a record of the preferences
    // store once. A journey record that cannot be resumed (no goals or puzzle, or
    // a puzzle that is no longer the current level's) answers none, so the
    // level starts fresh with nothing of the old run.
    std::shared_ptr<ProgressData> GetGameProgress(GameMode mode);
    // Snapshots the run into currentProgressData (made when missing) and returns it.
    std::shared_ptr<ProgressData> GetCurrentProgressData();
    // Snapshots the run and stores it in the player record, which is written at once.
    // Nothing once the level is won.
    void SaveProgress();
    void SaveProgressExplicitly();
    void ClearProgressData();

    // The mode of the run: the run controller's, the stored mode without one.
    GameMode CurrentGameMode() const;
    bool SaveProgressEnabled() const;

    // The tracker whose run a save of the player record snapshots; none outside a play scene.
    static GameProgressTracker* Active();
    // Installs the running-game form into the player record's codec. Idempotent.
    static void InstallCodec();

    static constexpr double PlacementSaveDelay = 1.0;
    static constexpr double ExplicitSaveDelay = 2.0;
    static constexpr const char* PlacementSaveInvokeName = "SaveProgress";
    static constexpr const char* ExplicitSaveInvokeName = "SaveProgressExplicitly";
    static constexpr std::string_view LegacyKeyPrefix = "gameProgress_";
    static std::string LegacyKey(GameMode mode);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStarted(GameMode mode);
    void OnShapePlaced();
    void OnGameOver(GameMode mode);
    void TakeOverLegacyRecord(GameMode mode);
    static bool IsResumableJourneyRecord(const ProgressData& record);
    // Whether a save of the player record that writes `data` writes this run.
    bool TracksRecord(const ProgressData& data) const;
    // Fills `record` from the live run; parts whose owner is missing keep their values.
    void Snapshot(ProgressData& record) const;

    // The record handed out at the run's start; the player record holds it until the first save.
    std::shared_ptr<ProgressData> handedOutRecord;
    engine::Event<GameMode>::Id startedListener = 0;
    engine::Event<>::Id placedListener = 0;
    engine::Event<GameMode>::Id overListener = 0;
};
