/*
 * Shows one running event as a button with a name, an icon and the time left, and opens the
 * event's popup on a tap. UpdateUI takes the event, hides the button when there is nothing to
 * show, and otherwise starts the countdown and the icon download. The countdown hides the button
 * when time runs out. OnClick uses the event stored by UpdateUI and reports only taps that opened
 * a popup.
 */
#include "liveops/ui/InGameEventMenuButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/time/DateTimeManager.h"
#include "liveops/ButtonAnalyticsTrackingConfigs.h"
#include "liveops/InGameEventsManager.h"
#include "liveops/KinoaInAppMessageEventData.h"
#include "play/daily/DailyPuzzleButton.h"
#include "shell/popups/PopupLayout.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/ShopTexts.h"

namespace {
// Whole seconds left; the countdown ends when none is.
int64_t SecondsLeft(const DateTime& endTime) {
    // The division drops the fraction: 1.9 seconds give 1, and 0.9 gives 0, which already counts
    // as over.
    return (endTime - DateTimeManager::Now()).Ticks() / TimeSpan::TicksPerSecond;
}
} // namespace

void InGameEventMenuButton::Awake() {
    if (!_btn) _btn = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _btn.Get()) PopupLayout::OnClick(*button, *this, &InGameEventMenuButton::OnClick);
}

void InGameEventMenuButton::OnDisable() {
    // Stops both jobs that UpdateUI starts, so a hidden button neither loads nor counts.
    _loadImageCancellationTokenSource.Cancel();
    StopRoutine(_countdownCoroutine);
}

std::string InGameEventMenuButton::EventId() const { return _eventData ? _eventData->Id() : std::string(); }

void InGameEventMenuButton::UpdateUI(std::shared_ptr<InGameEvents::KinoaInAppMessageEventData> eventData) {
    // One icon download at a time: calls that come while one is running return without any change.
    if (_isLoadingUI) return;
    if (!eventData || !eventData->IsActivated()) {
        GetGameObject().SetActive(false);
        return;
    }
    _eventData = eventData;
    // Activated before the checks of ActiveInHierarchy below, which can then fail only because a
    // parent is inactive. In that case neither countdown nor download starts, and a later UpdateUI
    // has to start them.
    GetGameObject().SetActive(true);
    if (eventData->HasLimitedTime()) {
        if (SecondsLeft(eventData->EndTime()) <= 0) {
            GetGameObject().SetActive(false);
            return;
        }
        StopRoutine(_countdownCoroutine);
        if (GetGameObject().ActiveInHierarchy()) _countdownCoroutine = StartRoutine(Countdown(eventData->EndTime()));
    } else if (engine::GameObject* time = _pnlTime.Get()) {
        time->SetActive(false);
    }
    const InGameEvents::EventMenuButtonVisualData& visual = eventData->EventVisualData->MenuButtonVisualData;
    if (engine::Text* name = _txtButtonName.Get()) name->SetText(visual.ButtonText);

    _isLoadingUI = true;
    engine::Image* icon = _imgIcon.Get();
    if (visual.ButtonImageUrl.empty() || icon == nullptr || !GetGameObject().ActiveInHierarchy()) {
        // No download means no callback to clear the flag, so it is cleared here; otherwise every
        // later update would be turned away.
        _isLoadingUI = false;
        return;
    }
    // The download can outlast the button, so the callback holds a weak reference and stops if the
    // button is gone.
    engine::Weak<InGameEventMenuButton> self = this;
    _loadImageCancellationTokenSource.Start(*icon, visual.ButtonImageUrl).Then([self](const auto& task) {
        InGameEventMenuButton* button = self.Get();
        if (button == nullptr) return;
        // The downloader has logged why; the designed icon stays.
        if (!task.Succeeded()) engine::Log::Error("[InGameEventMenuButton] UpdateUI: the icon of " + button->EventId() +
                                                  " did not load");
        button->_isLoadingUI = false;
    });
}

// Takes the end time by value, because a reference could dangle once the routine has been
// suspended.
engine::Routine InGameEventMenuButton::Countdown(DateTime endTime) {
    if (engine::GameObject* time = _pnlTime.Get()) time->SetActive(true);
    while (true) {
        const int64_t left = SecondsLeft(endTime);
        if (left <= 0) {
            if (engine::GameObject* time = _pnlTime.Get()) time->SetActive(false);
            GetGameObject().SetActive(false);
            co_return;
        }
        if (engine::Text* text = _txtTime.Get())
            text->SetText(DailyPuzzleButton::FormatCountdown(TimeSpan::FromSeconds(left)));
        co_await engine::WaitForSeconds(0.5);
    }
}

void InGameEventMenuButton::OnClick() {
    const std::string eventId = EventId();
    // An empty id also covers a missing event, so _eventData is known to be set further down.
    if (eventId.empty()) return;
    InGameEvents::InGameEventsManager* manager = InGameEvents::InGameEventsManager::Instance();
    // Without a manager, or when the popup is refused, the player gets a notice and no tracking is
    // sent.
    if (manager == nullptr || !manager->ShowEventPopup(eventId)) {
        if (UIManager* ui = UIManager::Instance()) {
            auto notice = std::make_shared<UINotifyPopup::Data>();
            notice->Text = ShopTexts::Get("txtEventCannotShow", CannotShowNotice);
            ui->ShowUIGroupOverlay<UINotifyPopup>(notice);
        }
        return;
    }
    const InGameEvents::EventMenuButtonVisualData& visual = _eventData->EventVisualData->MenuButtonVisualData;
    if (visual.FirebaseTrackingId.empty()) return;
    InGameEvents::ButtonAnalyticsTrackingConfig config{visual.FirebaseTrackingId, visual.FirebaseTrackingFrequency, {}};
    config.Params.Set("screen", ScreenId);
    // Progress is added only for a positive total, as current and total joined by a slash.
    if (const auto& score = _eventData->InAppMessage->ProgressionScore; score && score->Total > 0)
        config.Params.Set("progress", AnalyticsParameters::TextOf(score->Current) + "/" +
                                          AnalyticsParameters::TextOf(score->Total));
    // The popups' rule, without the first-opening case: the button never sends that one.
    InGameEvents::ButtonAnalyticsTrackingConfigs configs;
    configs.Configs.emplace("lobby_btn", std::move(config));
    // The key must match the one the config was stored under just above.
    configs.SendTrackingEvent("lobby_btn", eventId, false);
}
