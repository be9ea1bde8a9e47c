/*
 * Fills and animates the loyalty meter's intro. Show turns Current and Target into a progress
 * ratio, and that ratio picks the panel, the button's text and, through OnBtnGoClick, what the
 * button does: open the partner's screen at 1 or more, start gameplay below it. Both routes call
 * Hide first, which scales the panel out before the group itself closes. Show also counts its
 * openings in Preferences, and OpenMistplay reports that count.
 */
#include "offers/ui/UIPopupMistplayIntro.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/ui/PartnerTexts.h"
#include "services/AnalyticsManager.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/PopupPanelScale.h"
#include "shell/ui/UIButtonGate.h"

namespace {
void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.Get()) shown->SetText(value);
}

void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(active);
}
} // namespace

void UIPopupMistplayIntro::Awake() {
    UIButtonGate::OnClick(_btnGo.Get(), *this, &UIPopupMistplayIntro::OnBtnGoClick);
    UIButtonGate::OnClick(_btnClose.Get(), *this, &UIPopupMistplayIntro::Hide);
}

void UIPopupMistplayIntro::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    auto intro = std::dynamic_pointer_cast<Data>(data);
    if (intro == nullptr) {
        engine::Log::Error("Data is not valid");
        return;
    }
    // Target is the divisor of the progress ratio, so zero must stop here. As with wrong data,
    // nothing opens and onCompleted is not called.
    if (intro->Target <= 0) {
        engine::Log::Error("Target must be greater than 0");
        return;
    }
    // Current and Target count finished levels while the texts name the level being played, hence
    // the + 1: Current 4 and Target 10 give a ratio of 0.4, "Reach Level 11" and "5/11"; Current
    // 10 gives 1 and the completed panel.
    const std::string level = std::to_string(intro->Target + 1);
    SetText(_txtRequired, PartnerTexts::Format("txtMistplay_Reach", "Reach Level {0}", level));
    progress = static_cast<float>(intro->Current) / static_cast<float>(intro->Target);
    if (engine::Slider* bar = _progressBar.Get()) bar->SetValueWithoutNotify(progress);
    const bool completed = progress >= 1;
    SetActive(_pnlCompleted, completed);
    SetActive(_pnlProgress, !completed);
    if (completed) {
        SetText(_txtProgressCompleted, PartnerTexts::Format("txtMistplay_Reached", "You've reached Level {0}.", level));
        SetText(_txtBtn, PartnerTexts::Get("txtMistplay_Claim", "CLAIM"));
    } else {
        SetText(_txtProgress, std::to_string(intro->Current + 1) + "/" + level);
        SetText(_txtBoostersReward, PartnerTexts::Format("txtMistplay_Boosters", "Claim <color=#16E713>{0}</color> Boosters",
                                                         std::to_string(intro->BoostersRewardAmount)));
        SetText(_txtBtn, PartnerTexts::Get("txtMistplay_LetsGo", "LET'S GO!"));
    }
    // The base is shown without the callback, which goes to the scale-in instead; with no panel to
    // animate it runs at once.
    UIGroup::Show(nullptr, nullptr);
    if (engine::GameObject* panel = _pnlPopup.Get()) PopupPanelScale::In(*panel, AnimationDuration, std::move(onCompleted));
    else if (onCompleted) onCompleted();
    auto& prefs = engine::Preferences::Instance();
    prefs.SetInt(ShowTimesKey, prefs.GetInt(ShowTimesKey) + 1);
}

void UIPopupMistplayIntro::Hide() {
    if (!IsOpen()) return;
    engine::Weak<UIPopupMistplayIntro> self = this;
    auto closed = [self] {
        // The qualified call goes straight to the base; a plain Hide() would re-enter this
        // override and start the animation again.
        if (UIPopupMistplayIntro* popup = self.Get()) popup->UIGroup::Hide();
    };
    if (engine::GameObject* panel = _pnlPopup.Get()) PopupPanelScale::Out(*panel, AnimationDuration, closed);
    else closed();
}

void UIPopupMistplayIntro::OnBtnGoClick() {
    if (progress >= 1) OpenMistplay();
    else GoToLevelGameplay();
}

void UIPopupMistplayIntro::OpenMistplay() {
    AnalyticsManager::LogEvent("mistplay_claim_tap",
                               AnalyticsParameters{{"shown", engine::Preferences::Instance().GetInt(ShowTimesKey)}});
    Hide();
    if (MisplayHexIntegration* meter = MisplayHexIntegration::Instance()) meter->ShowMistplayPopup();
}

void UIPopupMistplayIntro::GoToLevelGameplay() {
    Hide();
    if (NavigationController* navigation = NavigationController::Instance()) navigation->LoadGameplayLevelBase(nullptr, true);
}
