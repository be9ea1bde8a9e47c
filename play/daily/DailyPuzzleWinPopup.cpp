/*
 * Shows the booster won in the daily puzzle and leads back to the main menu. Show and Hide ask the
 * shared input gate first and do nothing when it refuses. GoToMainMenu loads home directly, or
 * hands that step to the ad hook as its close callback.
 */
#include "play/daily/DailyPuzzleWinPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shell/navigation/NavigationController.h"

namespace {
constexpr float GateSeconds = 0.25f;

bool GateAllows() {
    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    // Without an input manager the tap is allowed.
    return gate == nullptr || gate->canInput(GateSeconds, true);
}

void PressFeedback() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

void LoadHome() {
    if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadToMainMenu();
}
} // namespace

void DailyPuzzleWinPopup::ResetHooks() {
    IsDisableAds = nullptr;
    ShowInterstitialAd = nullptr;
}

void DailyPuzzleWinPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // canInput already closed input for the gate's time when it allowed the tap.
    if (!GateAllows()) return;
    PressFeedback();
    UIGroup::Show(data, std::move(onCompleted));
    auto* shown = dynamic_cast<Data*>(data.get());
    if (shown == nullptr) return;
    // The enum value is the list index, so the sprites must be ordered like SkillButtonID.
    const int index = static_cast<int>(shown->Reward);
    if (index < 0 || index >= static_cast<int>(rewardSpriteList.size())) return;
    if (engine::Image* image = imgReward.Get()) {
        image->SetSprite(rewardSpriteList[static_cast<size_t>(index)]);
        image->SetNativeSize();
    }
}

void DailyPuzzleWinPopup::Hide() {
    // The open test comes first, so hiding a closed popup doesn't close the input gate.
    if (!IsOpen() || !GateAllows()) return;
    PressFeedback();
    UIGroup::Hide();
}

void DailyPuzzleWinPopup::GoToMainMenu() {
    Hide();
    const bool adsRemoved = IsDisableAds ? IsDisableAds() : false;
    if (adsRemoved || !ShowInterstitialAd) {
        LoadHome();
        return;
    }
    ShowInterstitialAd([] { LoadHome(); });
}
