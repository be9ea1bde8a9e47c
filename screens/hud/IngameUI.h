#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "foundation/core/Corvend/Singleton.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "play/levels/LevelData.h"
#include "play/levels/LevelMode.h"
#include "play/levels/LevelupSystem.h"
#include "play/levels/PuzzleData.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class ClearAllGridEffect;
class IngameUILevelBaseMode;
class IngameUINormalMode;
class InGameMessage;
class ProgressData;

// The play scene's head-up display: every other part of the play scene reaches
// the HUD through this facade, which routes each call by the running game mode
// to the classic panel, the journey goal panel or the pooled effects.
class IngameUI : public Corvend::Singleton<IngameUI>, public IBroadcastSubscriber {
public:
    using LevelRow = std::optional<LevelDesign::LevelData>;
    using PuzzleRow = std::optional<LevelDesign::PuzzleData>;

    engine::Weak<IngameUINormalMode> uiNormalMode;
    engine::Weak<IngameUILevelBaseMode> uiLevelBaseMode;
    engine::Weak<engine::GameObject> pnlGameOver;
    std::vector<engine::Weak<engine::GameObject>> objHideOnGameOver;
    engine::Weak<InGameMessage> inGameMessage;
    engine::Weak<engine::GameObject> pnlBlockInput;
    GameMode currentGameMode = GameMode::Mode9x9Normal;
    LevelDesign::LevelMode currentLevelMode = LevelDesign::LevelMode::None;
    engine::Vector3 lastShapePlacedPosition{0, 0, 0};

    // Where the combo counter may sit, in layout units across the screen's centre.
    static constexpr float ComboMinX = -0.85f;
    static constexpr float ComboMaxX = 1.07f;
    // One layout unit in canvas reference units: a tenth of the reference height.
    static constexpr float ReferenceUnitsPerLayoutUnit = 192.f;
    static constexpr float PraiseDelay = 0.35f;
    // Reference units a drop-position effect's text rises over its clip, kept inside the board too.
    static constexpr float EffectRise = 110.f;
    // Reference units between the in-play banner's top and the board-clear words lifted above it.
    static constexpr float BoardClearGap = 20.f;
    static constexpr float ComboPraiseDelay = 0.9f;

    void ShowUI(GameMode gameMode, const LevelRow& levelData, const PuzzleRow& puzzleData,
                const std::shared_ptr<ProgressData>& lastProgressData);
    void ShowPointScoreEffect(int points, int clearAllGridPoints, int combo, int brokenLines);
    void ShowPerformanceFeedback(float delay, int points, int clearAllGridPoints, int brokenLines,
                                 int particleThreshold);
    void ShowCombo(int combo);
    void ShowSmallPointScoreEffect(int point, engine::Vector3 position);
    void ShowNewHighScoreEffect();
    void ShowNormalScoreEffect();
    void ShowPnlGameOver(bool value);
    bool IsGameOver() const;
    void SetBlockInput(bool value);
    void ShowInGameMessage(const std::string& text);
    void UpdateScore(int value);
    void UpdateBestScore(int value);
    void CreateNewGems(std::vector<LevelupSystem::GemData>& gems);
    void UpdateInnerLevel(int value, bool playEffect);
    void UpdateInnerLevelProgress(float value);
    void UpdateRequirements();
    void UpdateLadyBug(const std::string& goalId, engine::Vector3 from);
    void UpdateBee(const std::string& hiveId, engine::Vector3 from, const std::string& goalId,
                   std::function<void()> arrived);

    std::vector<std::string> GetSubscribeEvents() override;
    void OnEvent(const std::string& eventId, const std::any& data) override;

    // The world point the effects without a place of their own appear at: the
    // centre of the screen, which the HUD's root covers.
    engine::Vector3 WorldOrigin() const;
    // World distance of one layout unit.
    float LayoutUnit() const;
    // Where the combo counter shows for a drop at `dropped` (world).
    engine::Vector3 ComboPosition(engine::Vector3 dropped) const;
    // Moves an effect shown at a drop position so its text stays inside the board's frame.
    void KeepInsideBoard(engine::GameObject& effect) const;

    // The goal panel serves the journey and, for its goals and score, the daily puzzle.
    static bool ShowsGoalPanel(GameMode mode) {
        return mode == GameMode::Mode9X9LevelBase || mode == GameMode::DailyPuzzle;
    }

    static constexpr const char* PerformanceInvoke = "ShowPerformanceFeedback";

private:
    bool IsJourney() const { return currentGameMode == GameMode::Mode9X9LevelBase; }
    bool IsClassic() const { return currentGameMode == GameMode::Mode9x9Normal; }
    template <class T>
    T* SpawnAt(const char* poolId, engine::Vector3 at);
    // A board-clear banner on show stands above the board's centre, where the in-play banner goes.
    void LiftBoardClear();

    engine::Weak<ClearAllGridEffect> boardClear;
};
