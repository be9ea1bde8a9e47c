#include "screens/home/ButtonStarterPack.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/daily/DailyPuzzleButton.h"
#include "screens/home/HomeServices.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"

void ButtonStarterPack::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    click.Bind(button.Get(), [this] { OnClick(); });
}

void ButtonStarterPack::OnDestroy() { click.Unbind(); }

bool ButtonStarterPack::IsOnOffer() {
    const StarterPackData& pack = TilvaroUserData::Instance().TrackingData.StarterPack;
    return pack.IsActivated() && !pack.IsPurchased();
}

void ButtonStarterPack::CheckActive() {
    StopRoutine(CountdownRoutineName);
    const bool shown = IsOnOffer();
    GetGameObject().SetActive(shown);
    if (shown && GetGameObject().ActiveInHierarchy()) StartRoutine(CountdownRoutineName, CountdownRoutine());
}

void ButtonStarterPack::OnClick() {
    if (Corvend::InputManager* input = Corvend::InputManager::Instance();
        input != nullptr && !input->canInput(0.25f, true))
        return;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    HomeServices::CallOnTapStarterPackButton(TilvaroUserData::Instance().SecuredData.JourneyLevel);
    HomeServices::CallOpenStarterPack();
}

engine::Routine ButtonStarterPack::CountdownRoutine() {
    while (true) {
        const StarterPackData& pack = TilvaroUserData::Instance().TrackingData.StarterPack;
        if (!IsOnOffer()) {
            GetGameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* text = txtCountdown.Get()) {
            const std::string& expiry = pack.ExpiredDate;
            text->SetText(expiry.empty() ? std::string()
                                         : DailyPuzzleButton::FormatCountdown(TimeUtils::ToDateTime(expiry) -
                                                                             DateTimeManager::Now()));
        }
        co_await engine::WaitForSeconds(1.0);
    }
}
