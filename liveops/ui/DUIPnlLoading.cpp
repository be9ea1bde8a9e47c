/*
 * Shows a loading panel whose close button appears only after a delay. Show, Hide and OnDisable
 * all stop the pending wait through the one routine handle, so at most one wait is running.
 */
#include "liveops/ui/DUIPnlLoading.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void DUIPnlLoading::Awake() {
    if (engine::Button* close = _btnClose.Get()) {
        close->OnClick.Clear();
        engine::Weak<DUIPnlLoading> self = this;
        close->OnClick.Add([self] {
            if (DUIPnlLoading* panel = self.Get()) panel->OnCloseClicked();
        });
    }
}

void DUIPnlLoading::Show(std::function<void()> onBtnCloseClicked) {
    _onClose = std::move(onBtnCloseClicked);
    if (engine::Button* close = _btnClose.Get()) close->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    // A wait left from an earlier Show would reveal the button too early for this one.
    StopRoutine(_handle);
    // Started only after the panel is switched on, and skipped while a parent is still inactive.
    if (GetGameObject().ActiveInHierarchy()) _handle = StartRoutine(CloseableAfterDelay());
}

void DUIPnlLoading::Hide() {
    StopRoutine(_handle);
    GetGameObject().SetActive(false);
}

void DUIPnlLoading::OnDisable() { StopRoutine(_handle); }

engine::Routine DUIPnlLoading::CloseableAfterDelay() {
    // With the default of 2, the button appears two seconds after Show.
    co_await engine::WaitForSeconds(_delayBeforeCloseable);
    if (engine::Button* close = _btnClose.Get()) close->GetGameObject().SetActive(true);
}

void DUIPnlLoading::OnCloseClicked() {
    // The callback may hide this panel's popup, and with it this panel.
    std::function<void()> onClose = _onClose;
    if (onClose) onClose();
}
