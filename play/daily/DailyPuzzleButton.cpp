/*
 * Switches the button between playable and counting down, depending on the completed flag of the
 * daily data. Enabling it runs the check, which sets the widgets and starts the countdown for a
 * won puzzle. The routine rewrites the text about once a second and, at the deadline, renews the
 * data and runs the check again. Both share countdownRoutine, the handle of the running countdown.
 */
#include "play/daily/DailyPuzzleButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/time/DeviceClock.h"
#include "play/daily/DailyPuzzleDataManager.h"

#include <cstdio>

namespace {
void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void DailyPuzzleButton::OnEnable() { CheckUpdateDailyPuzzle(); }

void DailyPuzzleButton::OnDisable() {
    if (countdownRoutine.IsValid()) StopRoutine(countdownRoutine);
    countdownRoutine = {};
}

bool DailyPuzzleButton::IsCountingDown() const { return countdownRoutine.IsValid() && IsRoutineRunning(countdownRoutine); }

void DailyPuzzleButton::CheckUpdateDailyPuzzle() {
    SetActive(pnlDailyPuzzle, true);
    // Stopping the old countdown keeps repeated checks from leaving two routines writing the same
    // text.
    if (countdownRoutine.IsValid()) StopRoutine(countdownRoutine);
    countdownRoutine = {};

    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    const bool completed = daily.Data && daily.Data->IsCompleted;
    if (engine::Text* text = txtRefreshTime.Get()) text->GetGameObject().SetActive(completed);
    SetActive(imgNotify, !completed);
    if (engine::Button* b = button.Get()) b->SetInteractable(!completed);
    if (completed && IsActiveAndEnabled()) countdownRoutine = StartRoutine(CountdownRoutineName, CountdownRoutine());
}

std::string DailyPuzzleButton::FormatCountdown(TimeSpan remaining) {
    // Whole seconds only: 3725.9 seconds becomes 3725 and prints as 01:02:05. Hours don't wrap at
    // 24.
    int64_t seconds = remaining.Ticks() / TimeSpan::TicksPerSecond;
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

engine::Routine DailyPuzzleButton::CountdownRoutine() {
    // Read once, so the deadline stays that of the puzzle this countdown began with.
    const DateTime next = DailyPuzzleDataManager::Instance().NextPuzzleTime();
    while (true) {
        DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
        if (!daily.Data || !daily.Data->IsCompleted) co_return;
        const TimeSpan remaining = next - DeviceClock::LocalNow();
        if (remaining.Ticks() <= 0) {
            daily.RefreshData(false);
            // This routine ends here; the check may start a fresh one.
            countdownRoutine = {};
            // With the handle still set, the check would try to stop the very routine that is
            // calling it.
            CheckUpdateDailyPuzzle();
            co_return;
        }
        if (engine::Text* text = txtRefreshTime.Get()) text->SetText(FormatCountdown(remaining));
        co_await engine::WaitForSeconds(1.0);
    }
}
