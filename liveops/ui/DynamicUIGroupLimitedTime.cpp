/*
 * Runs what the timed event popups share: opening, counting down and closing. Show hides the body,
 * lets the subclass fill it through Fill, then hands the picture downloads to a routine that waits
 * for them before the body appears. From then on the countdown rewrites the time label until the
 * end time is reached and HandleTimeOut runs. An error on the way to opening goes through
 * FailShow, and OnDisable drops what is still in progress.
 */
#include "liveops/ui/DynamicUIGroupLimitedTime.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "foundation/time/DateTimeManager.h"
#include "liveops/DUIData.h"
#include "liveops/ui/DUIText.h"
#include "play/daily/DailyPuzzleButton.h"
#include "shell/localization/LocalizationExtentions.h"
#include "shell/ui/UIGroupTransition.h"
#include "shop/ui/ShopTexts.h"

#include <exception>

std::string DynamicUIGroupLimitedTime::EndsInText(const TimeSpan& remaining) {
    // The countdown replaces {0}, so a translation may put the time anywhere in its sentence.
    return ShopTexts::Format("txtEventEndsIn", "Ends In: {0}", DailyPuzzleButton::FormatCountdown(remaining));
}

void DynamicUIGroupLimitedTime::HideTimeRemaining() {
    if (engine::GameObject* panel = _pnlTimeRemaining.Get()) panel->SetActive(false);
}

void DynamicUIGroupLimitedTime::StartCountDown() {
    if (!_baseUIData || !_baseUIData->LimitedTime) {
        HideTimeRemaining();
        return;
    }
    // A second call replaces the running countdown, so two never write the same label.
    StopRoutine(_limitedTimeCountDownHdl);
    _limitedTimeCountDownHdl = StartRoutine(LimitedTimeCountDown());
}

engine::Routine DynamicUIGroupLimitedTime::LimitedTimeCountDown() {
    if (engine::GameObject* panel = _pnlTimeRemaining.Get()) panel->SetActive(true);
    while (true) {
        // Checked again after each wait, because the data can change or go while the routine
        // sleeps.
        if (!_baseUIData || !_baseUIData->LimitedTime) co_return;
        const TimeSpan remaining = _baseUIData->LimitedTime->EndTime - DateTimeManager::Now();
        if (remaining.TotalSeconds() < 1) {
            // Whole seconds: the last one shown is 00:00:01.
            HideTimeRemaining();
            // Closes the popup unless overridden. If that disables it, OnDisable stops this very
            // routine, so nothing but the return may follow.
            HandleTimeOut();
            co_return;
        }
        if (DUIText* label = _txtTimeRemaining.Get())
            if (engine::Text* text = label->Text()) text->SetText(EndsInText(remaining));
        // Two passes a second keep a new whole second from showing more than about half a second
        // late.
        co_await engine::WaitForSeconds(0.5);
    }
}

void DynamicUIGroupLimitedTime::Show(std::shared_ptr<UIGroupData> shownData, std::function<void()> onCompleted) {
    if (!BeginShow(shownData)) return;
    if (engine::GameObject* body = _pnlPopup.Get()) body->SetActive(false);
    if (!HoldsOwnData()) {
        FailShow("Invalid data type");
        return;
    }
    std::vector<engine::Task<engine::Unit>> pictures;
    // An exception from filling becomes a failed show here, so it does not reach the caller of
    // Show with the body left hidden.
    try {
        pictures = Fill();
    } catch (const std::exception& e) {
        FailShow(e.what());
        return;
    }
    StartRoutine(AwaitPicturesThenOpen(std::move(pictures), std::move(onCompleted)));
}

engine::Routine DynamicUIGroupLimitedTime::AwaitPicturesThenOpen(std::vector<engine::Task<engine::Unit>> pictures,
                                                                 std::function<void()> onCompleted) {
    pending = std::move(pictures);
    // With no pictures the list is empty and the condition holds at its first check.
    co_await engine::WaitUntil([this] {
        for (const auto& task : pending)
            if (!task.IsCompleted()) return false;
        return true;
    });
    for (const auto& task : pending) {
        if (task.Succeeded()) continue;
        // The message is copied out first: task refers into pending, so it is gone after the
        // clear, and the loop must not continue.
        const std::string error = task.IsCancelled() ? std::string("a picture download was cancelled")
                                                     : "a picture did not download: " + task.Error();
        pending.clear();
        FailShow(error);
        co_return;
    }
    pending.clear();
    if (CountsDown()) StartCountDown();
    else HideTimeRemaining();
    if (engine::GameObject* shown = _pnlPopup.Get()) shown->SetActive(true);
    if (UIGroupTransition* transition = _uiTransition.Get()) {
        // With a transition the callback waits for the animation, so FinishShow gets none. IsOpen
        // is asked afterwards because finishing the show can itself lead to a close.
        FinishShow(nullptr);
        if (IsOpen()) transition->Show(onCompleted);
    } else {
        FinishShow(onCompleted);
    }
}

void DynamicUIGroupLimitedTime::CloseThroughBinding(const std::string& buttonId) {
    const bool bound = _baseUIData && _baseUIData->ButtonClickCallbacks.count(buttonId) > 0;
    // A bound button runs its callback instead of Hide, so closing is then up to that callback.
    if (bound) InvokeButtonClickEvent(buttonId);
    else Hide();
}

void DynamicUIGroupLimitedTime::EmptyContainer(engine::GameObject* container) {
    if (container == nullptr) return;
    for (const auto& child : container->Children()) {
        // Destroyed rows can stay listed for a while. Hiding them at once keeps them from showing
        // beside the new ones.
        if (child->IsDestroying()) continue;
        child->SetActive(false);
        container->GetRuntime().Destroy(*child);
    }
}

engine::GameObject* DynamicUIGroupLimitedTime::InstantiateRow(const std::string& rowTemplate,
                                                              engine::GameObject& container) {
    if (rowTemplate.empty()) return nullptr;
    engine::GameObject* row = container.GetRuntime().Templates().Instantiate(rowTemplate, &container);
    if (row != nullptr) row->SetActive(true);
    return row;
}

void DynamicUIGroupLimitedTime::OnDisable() {
    CancelPictures();
    StopRoutine(_limitedTimeCountDownHdl);
    pending.clear();
    DynamicUIGroup::OnDisable();
}
