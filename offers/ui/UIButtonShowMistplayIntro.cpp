/*
 * Brings up the loyalty meter's home button and opens the intro popup from it. Awake wires the
 * tap, and Start runs a routine that keeps the button's visual off until the meter is initialized,
 * then hides, locks or unlocks the button by the player's journey level. Two Preferences flags
 * keep the automatic openings to one each, while taps open the popup without touching them. Both
 * paths end in ShowUIPopupMisplayIntro, which packs the level figures for the popup.
 */
#include "offers/ui/UIButtonShowMistplayIntro.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "offers/MisplayHexIntegration.h"
#include "offers/ui/PartnerTexts.h"
#include "offers/ui/UIPopupMistplayIntro.h"
#include "services/AnalyticsManager.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIManager.h"

void UIButtonShowMistplayIntro::Awake() {
    engine::Weak<UIButtonShowMistplayIntro> self = this;
    if (engine::Button* button = _btn.Get())
        button->OnClick.Add([self] {
            if (UIButtonShowMistplayIntro* shown = self.Get()) shown->OnClick();
        });
}

engine::Routine UIButtonShowMistplayIntro::StartUp() {
    MisplayHexIntegration* meter = MisplayHexIntegration::Instance();
    if (meter == nullptr) {
        engine::Log::Error("MisplayHexIntegration is not found");
        GetGameObject().SetActive(false);
        co_return;
    }
    // The wait spans frames in which the meter can be destroyed, so it is held weakly and fetched
    // again after the loop; a raw pointer kept across co_await could dangle.
    engine::Weak<MisplayHexIntegration> integration = meter;
    if (engine::Button* button = _btn.Get()) button->SetInteractable(false);
    if (engine::GameObject* visual = _pnlVisual.Get()) visual->SetActive(false);
    // A meter that is off never starts up, and the button then stays empty.
    while (integration && !integration->IsInited()) co_await engine::EndOfFrame();
    meter = integration.Get();
    if (meter == nullptr) co_return;
    if (engine::Button* button = _btn.Get()) button->SetInteractable(true);
    if (engine::GameObject* visual = _pnlVisual.Get()) visual->SetActive(true);

    const TilvaroUserData& record = TilvaroUserData::Instance();
    if (!meter->IsEnabled() || record.MistplayData.HasClaimedReward) {
        GetGameObject().SetActive(false);
        co_return;
    }
    auto& prefs = engine::Preferences::Instance();
    const int level = record.SecuredData.JourneyLevel;
    const int presentation = meter->MistplayPresentationAtLevel();
    // JourneyLevel - 1 is the figure the popup receives as Current, so this fires once that
    // reaches the target: with ActiveLevel 10, from journey level 11 on, the first time only.
    if (level - 1 >= meter->ActiveLevel() && prefs.GetInt(IntroOnCompletedShownKey) != 1) {
        prefs.SetInt(IntroOnCompletedShownKey, 1);
        ShowUIPopupMisplayIntro();
    }
    GetGameObject().SetActive(true);
    if (level < presentation) {
        if (engine::Text* title = _txtTitle.Get())
            title->SetText(PartnerTexts::Format("txtMistplay_Unlock", "Unlock at Lv.{0}", std::to_string(presentation)));
        if (engine::Button* button = _btn.Get()) button->SetInteractable(false);
    } else {
        if (engine::Button* button = _btn.Get()) button->SetInteractable(true);
        if (engine::Image* icon = _imgIcon.Get()) icon->SetSprite(_hexIcon);
        if (engine::Text* title = _txtTitle.Get()) title->SetText("Mistplay");
    }
    // An exact match, not a threshold: with presentation level 12 this branch opens the intro at
    // level 12, and a player first seen here at 13 does not get it from this branch. A
    // presentation level of 0 is matched by journey level 1.
    if (prefs.GetInt(IntroShownKey) == 0 && (level == presentation || (presentation == 0 && level == 1))) {
        prefs.SetInt(IntroShownKey, 1);
        AnalyticsManager::LogEvent("hex_popup_shown");
        ShowUIPopupMisplayIntro();
    }
    prefs.Save();
}

void UIButtonShowMistplayIntro::OnClick() {
    if (!UIButtonGate::Pass()) return;
    AnalyticsManager::LogEvent("mistplay_button_tap");
    ShowUIPopupMisplayIntro();
}

void UIButtonShowMistplayIntro::ShowUIPopupMisplayIntro() {
    UIManager* manager = UIManager::Instance();
    MisplayHexIntegration* meter = MisplayHexIntegration::Instance();
    if (manager == nullptr || meter == nullptr) return;
    auto data = std::make_shared<UIPopupMistplayIntro::Data>();
    // At journey level 5 with ActiveLevel 10 the popup gets Current 4 and Target 10.
    data->Current = TilvaroUserData::Instance().SecuredData.JourneyLevel - 1;
    data->Target = meter->ActiveLevel();
    data->BoostersRewardAmount = meter->BoostersRewardAmount();
    manager->ShowUIGroupOverlay<UIPopupMistplayIntro>(data);
}
