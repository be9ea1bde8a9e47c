#include "screens/hud/GameOverPanel.h"

#include "engine/ui/Button.h"
#include "foundation/core/SceneObjects.h"
#include "play/run/GamePlayUI.h"

void GameOverPanel::OnEnable() {
    if (engine::Button* button = btnEndGame.Get()) button->SetInteractable(true);
}

void GameOverPanel::EndGame() {
    engine::Button* button = btnEndGame.Get();
    if (button != nullptr) {
        if (!button->Interactable()) return;
        button->SetInteractable(false);
    }
    GamePlayUI* run = GamePlayUI::Registered();
    if (run == nullptr) {
        auto found = SceneObjects::FindLive<GamePlayUI>();
        run = found.empty() ? nullptr : found.front();
    }
    if (run != nullptr) run->OnGameOver();
}
