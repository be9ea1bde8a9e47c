/*
 * Forwards the run's screen requests to whichever hooks are installed and supplies a fallback
 * where a slot is empty. The one piece of state kept beside the slots is the panel flag:
 * CallShowPnlGameOver writes it, and CallIsGameOver reads it back when no HUD hook answers.
 */
#include "play/run/RunScreens.h"

#include "engine/core/Log.h"
#include "foundation/utils/EnumText.h"

#include <string>

void RunScreens::Reset() {
    ShowUI = nullptr;
    IsGameOver = nullptr;
    ShowPnlGameOver = nullptr;
    ShowRescueOffer = nullptr;
    ShowGameOverScreen = nullptr;
    ShowPauseScreen = nullptr;
    gameOverPanelShown = false;
}

void RunScreens::CallShowUI(GameMode mode, const LevelRow& level, const PuzzleRow& puzzle,
                            const std::shared_ptr<ProgressData>& progress) {
    // Cleared even when no HUD is installed; otherwise a headless CallIsGameOver would still
    // answer true from the run before.
    gameOverPanelShown = false;
    if (ShowUI) ShowUI(mode, level, puzzle, progress);
}

bool RunScreens::CallIsGameOver() { return IsGameOver ? IsGameOver() : gameOverPanelShown; }

void RunScreens::CallShowPnlGameOver(bool shown) {
    // Stored before the hook is tried, so the flag follows the last request whether or not a HUD
    // is there.
    gameOverPanelShown = shown;
    if (ShowPnlGameOver)
        ShowPnlGameOver(shown);
    else if (shown)
        engine::Log::Info("[RunScreens] ShowPnlGameOver: no HUD, the run waits for OnGameOver");
}

bool RunScreens::CallShowRescueOffer(GameOverReason reason, bool withAd) {
    if (ShowRescueOffer) return ShowRescueOffer(reason, withAd);
    engine::Log::Info("[RunScreens] ShowRescueOffer: no revive screen, the revive counts as refused");
    return false;
}

void RunScreens::CallShowGameOverScreen(GameMode mode, GameOverReason reason) {
    if (ShowGameOverScreen) {
        ShowGameOverScreen(mode, reason);
        return;
    }
    engine::Log::Info("[RunScreens] ShowGameOverScreen: no end screen for " + EnumText::Name(mode));
}

void RunScreens::CallShowPauseScreen() {
    if (ShowPauseScreen)
        ShowPauseScreen();
    else
        engine::Log::Info("[RunScreens] ShowPauseScreen: no pause screen");
}
