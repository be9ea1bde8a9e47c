/*
 * Opens and closes the overlay, with one stored handle for the time-out routine that Show and Hide
 * both stop first.
 */
#include "shell/popups/UILoading.h"

void UILoading::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    StopTimeOut();
    auto own = std::dynamic_pointer_cast<Data>(data);
    UIGroup::Show(std::move(data), std::move(onCompleted));
    if (own && own->TimeOut > 0 && IsOpen()) _hideAfterSecondsCoroutine = StartRoutine(HideAfterSeconds(own->TimeOut));
}

void UILoading::Hide() {
    StopTimeOut();
    UIGroup::Hide();
}

bool UILoading::IsTimeOutRunning() const {
    return _hideAfterSecondsCoroutine.IsValid() && IsRoutineRunning(_hideAfterSecondsCoroutine);
}

void UILoading::StopTimeOut() {
    if (_hideAfterSecondsCoroutine.IsValid()) StopRoutine(_hideAfterSecondsCoroutine);
    _hideAfterSecondsCoroutine = {};
}

engine::Routine UILoading::HideAfterSeconds(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The handle is cleared first so that Hide, called from inside this routine, does not try to
    // stop the routine it is running in.
    _hideAfterSecondsCoroutine = {};
    Hide();
}
