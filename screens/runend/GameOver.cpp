/*
 * Runs the end screen: it shows the finished run's figures, books new records in the profile and
 * handles the buttons. Show copies the run's data into the screen before the base class opens it,
 * because the Home button needs the game mode later. Home, Replay and Continue first pass a shared
 * input gate; Home and Replay then carry on in a callback handed to AfterInterstitial, which is
 * why those callbacks check again what they use.
 */
#include "screens/runend/GameOver.h"

#include "engine/scene/GameObject.h"
#include "engine/schedule/Routine.h"
#include "foundation/profile/CurrencyManager.h"
#include "foundation/profile/ProfileManager.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "shell/audio/AudioController.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/NavigationController.h"

#include <string>

void GameOver::Show(std::shared_ptr<UIGroupData> shown, std::function<void()> onCompleted) {
    // Null or another data type fails the cast: the screen still opens, but with its earlier data
    // and without booking anything.
    if (const auto* record = dynamic_cast<const Data*>(shown.get())) {
        data = *record;
        SetGameData(data.Reason, data.GameMode);
    }
    UIGroup::Show(std::move(shown), std::move(onCompleted));
}

void GameOver::SetGameData(GameOverReason reason, ::GameMode mode) {
    const LevelupSystem* levels = RunEndSupport::Levels();
    if (reason == GameOverReason::GRID_FILLED) RunEndSupport::SetText(txtIQ, RunEndSupport::IqText(levels));
    RunEndSupport::FillScores(levels, txtScore, txtBestScore, txtBestCombo);
    if (levels == nullptr) return;

    const int total = levels->baseData.TotalPoints();
    const int innerLevel = levels->baseData.currentLvl;
    Corvend::ProfileManager* profile = Corvend::ProfileManager::Instance();
    // Only a strictly higher total is written: with a best of 1200, a total of 1200 changes
    // nothing and 1350 replaces it.
    if (profile != nullptr && total > profile->GetBestScore(mode)) profile->SetBestScore(total, mode);
    RunEndServices::CallSetUserProperty("last_level", std::to_string(innerLevel));
    // With a highest level of 7, ending on 7 sends only last_level; ending on 8 also stores 8 and
    // sends level_max.
    if (profile != nullptr && profile->GetHighestLevelReached(mode) < innerLevel) {
        profile->SetHighestLevelReached(innerLevel, mode);
        RunEndServices::CallSetUserProperty("level_max", std::to_string(innerLevel));
    }
}

void GameOver::OnHomeButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    Hide();
    RunEndSupport::PressFeedback();
    // Copied before the callback is made, so the callback does not need this screen.
    const bool classic = data.GameMode == ::GameMode::Mode9x9Normal;
    RunEndServices::AfterInterstitial([classic] {
        NavigationController* navigation = NavigationController::Instance();
        if (navigation == nullptr) return;
        if (classic)
            navigation->LoadToMainMenu();
        else
            navigation->LoadToLevelMap();
    });
}

void GameOver::OnReplayButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    if (Corvend::AudioController* audio = Corvend::AudioController::Registered()) audio->StopGameOverSound();
    engine::Weak<GameOver> self(this);
    RunEndServices::AfterInterstitial([self] {
        GameOver* screen = self.Get();
        // The screen may be gone or hidden by the time the callback runs; the replay is then
        // dropped.
        if (screen == nullptr || !screen->GetGameObject().ActiveInHierarchy()) return;
        // The screen is passed as an argument, not captured: the coroutine keeps its own copy of
        // arguments, while a capture would die with the temporary lambda at the first wait.
        screen->StartRoutine(ReplayRoutineName, [](GameOver* owner) -> engine::Routine {
            if (GamePlayUI* run = RunEndSupport::Run()) run->ResetGame();
            co_await engine::WaitForSeconds(ReplayWaitSeconds);
            // Looked up again, since the run may have gone during the wait.
            if (GamePlayUI* run = RunEndSupport::Run()) run->StartGamePlay();
            owner->Hide();
            RunEndServices::CallCheckAndShowPromotionPopup();
        }(screen));
    });
}

void GameOver::OnShareButtonPressed() {
    RunEndServices::CallShare(ShareText, [](bool done) {
        RunEndServices::CallLogEvent("share", {{"result", std::string(done ? "done" : "notshared")}});
    });
}

void GameOver::OnContinueButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    // Touches are blocked only after the gate has accepted this press; without an input manager
    // the feedback still follows.
    if (Corvend::InputManager* gate = Corvend::InputManager::Instance())
        gate->DisableTouchForDelay(ContinueBlockSeconds);
    RunEndSupport::PressFeedback();
}

void GameOver::ShowRewardAnimation() {
    // Pays what rewardAmount holds at this moment, so it must be set before the animation gets
    // here; its default is 0.
    if (Corvend::CurrencyManager* gems = Corvend::CurrencyManager::Instance()) gems->AddGems(rewardAmount);
}
