/*
 * Shows why the run ended and lets the player confirm it. OnEnable readies the button, sets the
 * title and uncovers the panel. EndGame passes the press to the run, and the game-over event then
 * covers the panel, which stays active but invisible until it is enabled again.
 */
#include "screens/hud/GameOverPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/core/SceneObjects.h"
#include "play/run/GamePlayUI.h"
#include "shell/localization/LocalizedText.h"

GameOverPanel::Title GameOverPanel::TitleOf(GameOverReason reason) {
    switch (reason) {
    case GameOverReason::BOMB_EXPLODED: return {"txtGameOver_bombexplode", "The bomb exploded!"};
    case GameOverReason::TIME_OVER: return {"txtGameOver_timeover", "Time's up!"};
    // Any reason without its own case gets the no-moves title.
    default: return {"txtHudNoMoves", "No more moves!"};
    }
}

void GameOverPanel::ShowReason() {
    engine::Text* title = txtTitle.Get();
    const GamePlayUI* run = GamePlayUI::Registered();
    if (title == nullptr || run == nullptr) return;
    const Title shown = TitleOf(run->currentGameOverReason);
    // A localized title receives the key together with the English text; a plain one gets the
    // English text only.
    if (auto* localized = title->GetGameObject().GetComponent<Corvend::LocalizedText>())
        localized->UpdateLocalizationKey(shown.Key, shown.English);
    else title->SetText(shown.English);
}

void GameOverPanel::OnEnable() {
    // Undoes the lock that EndGame set during an earlier showing.
    if (engine::Button* button = btnEndGame.Get()) button->SetInteractable(true);
    ShowReason();
    SetCovered(false);
    engine::Weak<GameOverPanel> self(this);
    // Covering does not deactivate the object, so this listener stays registered until OnDisable
    // removes it.
    overListener = GamePlayUI::OnGameOverEvent.Add([self](GameMode) {
        if (GameOverPanel* panel = self.Get()) panel->SetCovered(true);
    });
}

void GameOverPanel::OnDisable() {
    GamePlayUI::OnGameOverEvent.Remove(overListener);
    overListener = 0;
}

void GameOverPanel::SetCovered(bool value) {
    covered = value;
    engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    // A missing group already means fully visible, so one is added only when the panel must be
    // covered.
    if (group == nullptr) {
        if (!value) return;
        group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    group->Alpha = value ? 0.f : 1.f;
    // Alpha alone would leave an invisible panel catching taps, so input is switched along with
    // it.
    group->Interactable = !value;
    group->BlocksRaycasts = !value;
}

void GameOverPanel::EndGame() {
    engine::Button* button = btnEndGame.Get();
    if (button != nullptr) {
        // The first press disables the button before the run is told, so a second press cannot end
        // the game twice.
        if (!button->Interactable()) return;
        button->SetInteractable(false);
    }
    GamePlayUI* run = GamePlayUI::Registered();
    if (run == nullptr) {
        // With no registered run, the first live one found in the scene is used instead.
        auto found = SceneObjects::FindLive<GamePlayUI>();
        run = found.empty() ? nullptr : found.front();
    }
    if (run != nullptr) run->OnGameOver();
}
