/*
 * Drives the tutorial from start to finish. Start prepares the board, the first pattern and the
 * shape row; each placed shape then schedules TutorialStepCompleted, which moves on to the second
 * pattern and after that to the completion popup. The board and the row read their settings from
 * the record kept here, so this object must outlive their use of it.
 */
#include "play/tutorial/GamePlayUI.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/tutorial/BlockShapesController.h"
#include "play/tutorial/BoardGenerator.h"
#include "play/tutorial/GamePlay.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizedText.h"
#include "shell/ui/UIGroup.h"

namespace Corvend::Tutorial {

void GamePlayUI::Awake() {
    Singleton<GamePlayUI>::Awake();
    // Settings assigned beforehand are kept.
    if (!gamePlaySettings) gamePlaySettings = GamePlaySettings::Shipped();
}

void GamePlayUI::Start() { StartTutorial(GameMode::Tutorial); }

// The delay of one second leaves time for a six-cell line to clear, about 0.18 seconds, before the
// next pattern is laid.
void GamePlayUI::OnEnable() {
    shapePlacedSubscription = OnShapePlacedEvent.Add(
        [this] { Invoke(StepCompleteInvokeName, StepCompleteDelay, [this] { TutorialStepCompleted(); }); });
}

// The event is shared by the whole process, so a listener left behind would still call into this
// object.
void GamePlayUI::OnDisable() {
    OnShapePlacedEvent.Remove(shapePlacedSubscription);
    shapePlacedSubscription = 0;
}

void GamePlayUI::StartTutorial(GameMode mode) {
    currentGameMode = mode;
    // A copy, so forcing the board size below leaves the shared play settings unchanged.
    currentModeSettings = gamePlaySettings ? gamePlaySettings->tutorialModeSettings : GameModeSettings();
    // Whatever the record says, the tutorial board is 6 x 6 in 3 x 3 sub-grids.
    currentModeSettings.boardSize = BoardSize_6X6;
    currentModeSettings.subGridSize = 0;

    GamePlay* board = gamePlay.Get();
    BoardGenerator* generator = boardGenerator.Get();
    BlockShapesController* row = blockShapesController.Get();
    if (board == nullptr || generator == nullptr || row == nullptr) {
        engine::Log::Error("[Tutorial.GamePlayUI] StartTutorial: the board, its generator or the row is missing");
        return;
    }
    // Has to precede GenerateBoard, which reads its sizes through this pointer.
    board->currentModeSettings = &currentModeSettings;
    board->GetGameObject().SetActive(true);
    generator->gamePlay = board;
    generator->GenerateBoard();
    generator->UpdateBoardForTutorial(1);
    row->currentModeSettings = &currentModeSettings;
    row->shapeDragHandImage = shapeDragHandImage;
    row->gamePlay = board;
    row->PrepareShapeContainer(1);
    ShowInstruction("txtTutorial1");
}

// The counter starts at 1, so the first call opens step 2 and the second ends the tutorial.
// Further calls only raise the counter.
void GamePlayUI::TutorialStepCompleted() {
    ++tutorialStep;
    if (tutorialStep == 2) {
        if (BoardGenerator* generator = boardGenerator.Get()) generator->UpdateBoardForTutorial(2);
        if (BlockShapesController* row = blockShapesController.Get()) row->PrepareShapeContainer(2);
        ShowInstruction("txtTutorial3");
    } else if (tutorialStep == 3) {
        if (GamePlay* board = gamePlay.Get()) board->GetGameObject().SetActive(false);
        if (BlockShapesController* row = blockShapesController.Get()) row->GetGameObject().SetActive(false);
        if (UIGroup* popup = tutorialCompletePopup.Get()) popup->Show(nullptr, nullptr);
        engine::Preferences& prefs = engine::Preferences::Instance();
        // Written on completion, so leaving the tutorial early does not mark it as shown.
        prefs.SetInt(TutorialShownKey, 1);
        prefs.Save();
    }
}

void GamePlayUI::ShowInstruction(const std::string& key) {
    engine::Text* text = txtTutorialText1.Get();
    if (text == nullptr) return;
    // A fade still running from the previous instruction would otherwise keep changing the alpha
    // that is reset here.
    engine::Tweens::KillTweensOf(*text);
    engine::Color colour = text->GetColor();
    colour.a = 0;
    text->SetColor(colour);
    // Through its localized text, so a language that arrives later still reaches it.
    if (auto* localized = text->GetGameObject().GetComponent<LocalizedText>()) {
        localized->UpdateLocalizationKey(key);
    } else {
        LocalizationManager* languages = LocalizationManager::Instance();
        text->SetText(languages != nullptr ? languages->GetTextWithTag(key) : std::string());
    }
    engine::Tweens::Fade(*text, 1, TextFadeSeconds);
}

} // namespace Corvend::Tutorial
