/*
 * While it holds an interactive record, Update polls for a press, and OnTouch then runs the
 * callback and closes the popup.
 */
#include "shell/popups/UIGetInteractiveInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

void UIGetInteractiveInput::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto own = std::dynamic_pointer_cast<Data>(data)) _data = own;
    UIGroup::Show(std::move(data), std::move(onCompleted));
}

void UIGetInteractiveInput::Update() {
    if (_data && _data->Interactive && engine::Input::Of(GetRuntime()).GetMouseButtonDown(0)) OnTouch();
}

void UIGetInteractiveInput::OnTouch() {
    engine::Log::Info("[UIGetInteractiveInput] Handle OnTouch");
    // Taking the record out before the callback runs means a nested OnTouch finds none and cannot
    // run it again.
    if (std::shared_ptr<Data> served = std::move(_data)) {
        _data.reset();
        if (served->OnInteracted) served->OnInteracted();
    }
    Hide();
}

void UIGetInteractiveInput::Hide() {
    if (!IsOpen()) return;
    _data.reset();
    UIGroup::Hide();
}
