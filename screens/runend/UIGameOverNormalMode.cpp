/*
 * Fills the game-over screen from the run's counters and carries out its home, replay and share
 * buttons. Home and replay first ask the touch gate, then continue in a callback handed to the
 * interstitial step, so whatever follows must cope with the screen having changed meanwhile. Home
 * leaves for the main menu, while replay resets and restarts the run in place. The promotion check
 * follows both ways out.
 */
#include "screens/runend/UIGameOverNormalMode.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/schedule/Routine.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "screens/runend/UIWin.h"
#include "shell/audio/AudioController.h"
#include "shell/localization/LocalizedText.h"
#include "shell/navigation/NavigationController.h"
#include "shell/ui/UIExtentions.h"

void UIGameOverNormalMode::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    const LevelupSystem* levels = RunEndSupport::Levels();
    RunEndSupport::SetText(txtIQ, RunEndSupport::IqText(levels));
    RunEndSupport::FillScores(levels, txtScore, txtBestScore, txtBestCombo);
    // One answer drives the mark, the label and the sound, so the three cannot disagree; without
    // counters the run counts as no new best.
    const bool newBest = levels != nullptr && levels->IsNewBestScore();
    if (engine::GameObject* mark = newBestMark.Get()) mark->SetActive(newBest);
    if (engine::Text* label = txtBestLabel.Get())
        if (auto* localized = label->GetGameObject().GetComponent<Corvend::LocalizedText>())
            localized->UpdateLocalizationKey(newBest ? "txtHudNewBest" : "txtRunEnd_Best", newBest ? "NEW BEST!" : "BEST");
    UIGroup::Show(std::move(data), std::move(onCompleted));
    if (newBest)
        if (Corvend::AudioController* audio = Corvend::AudioController::Registered()) audio->PlayNewHighScoreSound();
}

void UIGameOverNormalMode::OnHomeButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    Hide();
    RunEndSupport::PressFeedback();
    // The callback captures nothing of this screen, which is already hidden by then; the popup
    // step waits for the main menu's own callback.
    RunEndServices::AfterInterstitial([] {
        if (NavigationController* navigation = NavigationController::Instance())
            navigation->LoadToMainMenu([] { ShowPromotionPopup(); });
    });
}

void UIGameOverNormalMode::OnReplayButtonPressed() {
    if (!RunEndSupport::GateAllows()) return;
    RunEndSupport::PressFeedback();
    if (Corvend::AudioController* audio = Corvend::AudioController::Registered()) audio->StopGameOverSound();
    engine::Weak<UIGameOverNormalMode> self(this);
    RunEndServices::AfterInterstitial([self] {
        UIGameOverNormalMode* screen = self.Get();
        // The screen may have been destroyed or deactivated before the callback comes; a replay is
        // then dropped rather than started from a screen no longer shown.
        if (screen == nullptr || !screen->GetGameObject().ActiveInHierarchy()) return;
        // The lambda captures nothing and takes the screen as a parameter: parameters are copied
        // into the coroutine's frame, while captures would die with the temporary lambda at the
        // first suspension.
        screen->StartRoutine(ReplayRoutineName, [](UIGameOverNormalMode* owner) -> engine::Routine {
            if (GamePlayUI* run = RunEndSupport::Run()) run->ResetGame();
            co_await engine::WaitForSeconds(ReplayWaitSeconds);
            // The run is looked up again because the one that was reset may be gone after the 0.1
            // second wait.
            if (GamePlayUI* run = RunEndSupport::Run()) run->StartGamePlay();
            // The plain deactivation: a replay is no closing of the screen.
            UIExtentions::Deactivate(owner->GetGameObject());
            RunEndServices::CallCheckAndShowPromotionPopup();
        }(screen));
    });
}

void UIGameOverNormalMode::OnShareButtonPressed() {
    RunEndServices::CallLogEvent("share_button_tapped");
    RunEndServices::CallShare(ShareText, [](bool done) {
        RunEndServices::CallLogEvent("share", {{"result", std::string(done ? "done" : "notshared")}});
    });
}

void UIGameOverNormalMode::ShowPromotionPopup() { UIWin::ShowPromotionPopup(); }
