/*
 * Turns one stored campaign into a tappable button. UpdateUI stores the campaign, starts a
 * countdown when its time is limited and requests the icon; a tap hands the stored data to
 * FIAMPopup. Expiry or unavailability leads to Hide, whose hiddenForGood flag makes later UpdateUI
 * calls hide the object again instead of showing it. Callbacks hold weak references, because a
 * download can finish after the button is gone.
 */
#include "services/fiam/FIAMMenuButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/TextureDownloader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/DeviceClock.h"
#include "services/fiam/FIAMDataUtils.h"
#include "services/fiam/FIAMPopup.h"

#include <cstdio>

void FIAMMenuButton::Awake() {
    if (engine::Button* button = _btn.Get()) {
        engine::Weak<FIAMMenuButton> self = this;
        button->OnClick.Add([self] {
            if (FIAMMenuButton* b = self.Get()) b->OnButtonClick();
        });
    }
}

void FIAMMenuButton::OnDisable() {
    if (_loadImageCancellationTokenSource) _loadImageCancellationTokenSource->Cancel();
    StopRoutine(_countdownCoroutine);
}

void FIAMMenuButton::Hide() {
    // Set before deactivation and not reset here, so a later UpdateUI with an available campaign
    // still ends in Hide.
    hiddenForGood = true;
    GetGameObject().SetActive(false);
}

// Integer division drops the fraction of a second: 90061 seconds give 90061 / 3600 = 25, 1501 % 60
// = 1 and 90061 % 60 = 1, shown as "25:01:01".
std::string FIAMMenuButton::FormatRemaining(TimeSpan remaining) {
    const int64_t total = remaining.Ticks() / TimeSpan::TicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

void FIAMMenuButton::UpdateUI(const ImageOnlyPopupData& popupData) {
    if (_isLoadingUI) return;
    if (hiddenForGood || !FIAMDataUtils::IsAvailable(popupData)) {
        Hide();
        return;
    }
    _popupData = popupData;
    GetGameObject().SetActive(true);
    TimeSpan remaining(0);
    if (FIAMDataUtils::HasLimitedTime(popupData, remaining)) {
        if (remaining.Ticks() <= 0) {
            Hide();
            return;
        }
        // An earlier countdown must stop first, or two routines would write to the same text with
        // different end times.
        StopRoutine(_countdownCoroutine);
        _countdownCoroutine = StartRoutine(Countdown(DeviceClock::UtcNow().Add(remaining)));
    } else if (engine::GameObject* panel = _pnlTime.Get()) {
        panel->SetActive(false);
    }
    if (engine::Text* name = _txtButtonName.Get()) name->GetGameObject().SetActive(false);
    _isLoadingUI = true;
    const std::string icon = popupData.Metadata.IconUrl.value_or("");
    if (!icon.empty()) {
        // The old source is cancelled before emplace replaces it, since its token is what can stop
        // the earlier download.
        if (_loadImageCancellationTokenSource) _loadImageCancellationTokenSource->Cancel();
        _loadImageCancellationTokenSource.emplace();
        engine::Weak<FIAMMenuButton> self = this;
        engine::TextureDownloader::Instance()
            .Download(icon, _loadImageCancellationTokenSource->Token())
            .Then([self, icon](const engine::Task<engine::PixelBuffer>& task) {
                // Cancellation arrives here too. The icon keeps its current look, which is
                // transparent on a freshly built button.
                if (!task.Succeeded()) {
                    engine::Log::Error("[FIAMMenuButton] UpdateUI: the icon " + engine::HttpUrl::ForLog(icon) +
                                       (task.IsCancelled() ? " was not loaded: cancelled" : " was not loaded: " + task.Error()));
                    return;
                }
                FIAMMenuButton* button = self.Get();
                engine::RawImage* image = button != nullptr ? button->_imgIcon.Get() : nullptr;
                if (image == nullptr) return;
                image->SetTexture(task.Result());
                image->SetColor(engine::Color::White());
            });
    }
    _isLoadingUI = false;
}

// Rechecks the stored campaign; this overload can hide the button but does not show it or reload
// anything.
void FIAMMenuButton::UpdateUI() {
    if (!FIAMDataUtils::IsAvailable(_popupData)) Hide();
}

void FIAMMenuButton::OnButtonClick() { FIAMPopup::Show(_popupData); }

engine::Routine FIAMMenuButton::Countdown(DateTime expiredDate) {
    if (engine::GameObject* panel = _pnlTime.Get()) panel->SetActive(true);
    while (true) {
        // Measured against a fixed end time on each pass, so late wake-ups do not add up.
        const TimeSpan remaining = expiredDate - DateTimeManager::Now();
        if (remaining.Ticks() <= 0) {
            if (engine::GameObject* panel = _pnlTime.Get()) panel->SetActive(false);
            Hide();
            co_return;
        }
        if (engine::Text* text = _txtTime.Get()) text->SetText(FormatRemaining(remaining));
        co_await engine::WaitForSeconds(0.5);
    }
}
