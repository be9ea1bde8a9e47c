/*
 * Fills the play code's hooks with functions that open the closing screens, so that code can ask
 * for a screen without knowing its class. Each hook picks a screen type, packs the data it needs
 * and passes both to Open, which hands them to the UI manager. The manager is looked up on each
 * call and not kept from Install.
 */
#include "screens/runend/RunEndSeams.h"

#include "offers/MisplayHexIntegration.h"
#include "play/board/BoardHooks.h"
#include "play/goals/GoalHooks.h"
#include "play/run/RunScreens.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/RunEndSupport.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIGemTutorial.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/ui/UIManager.h"

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace {

// False also when there is no manager or it has no such screen, so it can be asked at any time.
template <class T>
bool IsOpen() {
    const UIManager* ui = RunEndSupport::Ui();
    const T* group = ui != nullptr ? ui->FindGroup<T>() : nullptr;
    return group != nullptr && group->IsOpen();
}

// False when there is no manager; otherwise the manager's own answer.
bool Open(std::type_index type, std::shared_ptr<UIGroupData> data = nullptr) {
    UIManager* ui = RunEndSupport::Ui();
    return ui != nullptr && ui->ShowUIGroupOverlay(type, std::move(data));
}

} // namespace

void RunEndSeams::Install() {
    RunScreens::ShowRescueOffer = [](GameOverReason reason, bool withAd) {
        // Both rescue screens are handed this same data type, and the hook's result tells the run
        // whether the offer was opened.
        auto data = std::make_shared<RescueGame::Data>();
        data->Reason = reason;
        return Open(withAd ? std::type_index(typeid(UIRescueGameWithAd)) : std::type_index(typeid(RescueGame)), data);
    };
    RunScreens::ShowGameOverScreen = [](GameMode mode, GameOverReason reason) {
        // This mode has its own screen, opened without data, so the reason is dropped; the other
        // modes share GameOver, which gets both reason and mode.
        if (mode == GameMode::Mode9x9Normal) {
            Open(typeid(UIGameOverNormalMode));
            return;
        }
        auto data = std::make_shared<GameOver::Data>();
        data->Reason = reason;
        data->GameMode = mode;
        Open(typeid(GameOver), data);
    };
    RunScreens::ShowPauseScreen = [] { Open(typeid(PauseGame)); };
    GoalHooks::ShowWinPopup = [](bool withAd) {
        Open(withAd ? std::type_index(typeid(UIWinWithAd)) : std::type_index(typeid(UIWin)));
    };
    // The touch gate may keep the tutorial closed; then it counts as not seen.
    BoardHooks::TryShowGemTutorial = [] { return Open(typeid(UIGemTutorial)) && IsOpen<UIGemTutorial>(); };
    // Either win screen counts, since ShowWinPopup opens one or the other.
    MisplayHexIntegration::Screens.IsWinScreenActive = [] { return IsOpen<UIWin>() || IsOpen<UIWinWithAd>(); };
}

// Keep in step with Install: a hook set there and not cleared here would go on opening screens
// after a reset.
void RunEndSeams::Reset() {
    RunScreens::ShowRescueOffer = nullptr;
    RunScreens::ShowGameOverScreen = nullptr;
    RunScreens::ShowPauseScreen = nullptr;
    GoalHooks::ShowWinPopup = nullptr;
    BoardHooks::TryShowGemTutorial = nullptr;
    MisplayHexIntegration::Screens.IsWinScreenActive = nullptr;
}
