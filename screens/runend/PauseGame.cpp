/*
 * Pauses the run when the screen is enabled and resumes it when the screen is disabled, so the
 * button handlers hide the screen and leave the resuming to OnDisable. Resume, restart and home
 * also involve an interstitial; close does not.
 */
#include "screens/runend/PauseGame.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "play/goals/GameplayManager.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "shell/navigation/NavigationController.h"

void PauseGame::OnEnable() {
    if (GamePlayUI* run = RunEndSupport::Run()) run->PauseGame();
}

void PauseGame::OnDisable() {
    if (GamePlayUI* run = RunEndSupport::Run()) run->ResumeGame();
}

void PauseGame::OnResumeButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    Hide();
    // The screen is hidden first and nothing waits for this ad, hence no callback.
    if (!RunEndServices::CallIsDisableAds()) RunEndServices::CallShowInterstitialAd(nullptr);
}

void PauseGame::OnRestartButtonPressed() {
    engine::Weak<PauseGame> self(this);
    RunEndServices::AfterInterstitial([self] {
        PauseGame* screen = self.Get();
        // The touch gate is asked after the ad, not at the press, and a refusal leaves the pause
        // screen open.
        if (screen == nullptr || !RunEndSupport::GateAllows()) return;
        RunEndSupport::PressFeedback();
        if (GamePlayUI* run = RunEndSupport::Run()) run->RestartGame();
        screen->Hide();
    });
}

void PauseGame::OnHomeButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    Hide();
    RunEndSupport::PressFeedback();
    const GameplayManager* goals = RunEndSupport::Goals();
    // Decided before the ad, while the mode is at hand; without a goals manager the way leads to
    // the main menu.
    const bool toLevelMap = goals != nullptr && goals->CurrentGameMode() != GameMode::Mode9x9Normal;
    // The run's last save stays, so the run resumes at the next start of its mode.
    RunEndServices::AfterInterstitial([toLevelMap] {
        NavigationController* navigation = NavigationController::Instance();
        if (navigation == nullptr) return;
        if (toLevelMap)
            navigation->LoadToLevelMap();
        else
            navigation->LoadToMainMenu();
    });
}

void PauseGame::OnCloseButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    Hide();
}
