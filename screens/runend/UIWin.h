#pragma once

#include "engine/core/Object.h"
#include "screens/runend/PanelColumn.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class UIMisplayProgressBar;

// The journey level-complete screen with the partner loyalty-meter progress.
class UIWin : public UIGroup {
public:
    static constexpr float MeterDelay = 0.5f;
    static constexpr float MeterDuration = 0.5f;
    static constexpr int RatingCountdown = 10;
    static constexpr const char* UnlockedTitle = "Mistplay Unlocked!";

    engine::Weak<engine::Text> txtIQ;
    engine::Weak<engine::Text> txtBestCombo;
    engine::Weak<engine::Text> txtScore;
    engine::Weak<engine::Text> txtBestScore;
    // Swallows touches while the meter moves.
    engine::Weak<engine::GameObject> pnlBlockInput;
    engine::Weak<UIMisplayProgressBar> uiMisplayProgressBar;
    // How the panel's items stack, set by the builder; laid out again on every
    // show, so a hidden meter (or ad) leaves no gap.
    PanelColumn Column;

    // Fills the texts, plays the meter when due, then shows; `data` is not used.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Back to the level map, behind an interstitial unless ads are removed.
    void OnHomeButtonPressed();

    // The rate-us rule shared by the end screens: true when the prompt opened.
    static bool ShowPopupReview();
    static void ShowPromotionPopup();

protected:
    void FillTexts();
    void ShowLoyaltyMeter();

private:
    void HideMeter();
};
