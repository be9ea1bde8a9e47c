/*
 * Fills the dialog screen from a CommonDialogueInfo and runs the stored action when a button is
 * pressed. Show applies the info before the base class activates the object, so texts and buttons
 * are set by the time it appears. Each press must first pass UIButtonGate; the close button then
 * deactivates the object, while the others call their action and leave closing to it.
 */
#include "shell/ui/CommonMessageScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ui/UIButtonGate.h"
#include "shell/ui/UIExtentions.h"

namespace {

void SetButtonShown(const engine::Weak<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

// Label and action change together or not at all: an info with a new positive label but no
// positive action leaves that button's text and behaviour as they were.
void AdoptAction(const std::function<void()>& given, const std::string& label, std::function<void()>& stored,
                 const engine::Weak<engine::Text>& labelText) {
    if (!given) return;
    stored = given;
    if (engine::Text* text = labelText.Get()) text->SetText(label);
}

} // namespace

void CommonMessageScreen::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    // Data of another type, or without an info, skips the fill, and the screen opens with its
    // earlier contents.
    if (auto own = std::dynamic_pointer_cast<Data>(data); own && own->Info) SetDialogueInfo(*own->Info);
    UIGroup::Show(std::move(data), std::move(onCompleted));
}

void CommonMessageScreen::SetDialogueInfo(const CommonDialogueInfo& info) {
    if (engine::Text* t = txtTitle.Get()) t->SetText(info.GetTitle());
    if (engine::Text* t = txtDescription.Get()) t->SetText(info.GetMessage());
    AdoptAction(info.GetOnPositiveButtonClickListener(), info.GetPositiveButtonText(), OnPositiveButtonPressedAction,
                btnPositiveText);
    AdoptAction(info.GetOnNegativeButtonClickListener(), info.GetNegativeButtonText(), OnNegativeButtonPressedAction,
                btnNegativeText);
    AdoptAction(info.GetOnConfirmButtonClickListener(), info.GetConfirmButtonText(), OnConfirmButtonPressedAction,
                btnConfirmText);
    // Any type other than Confirmation gets the single confirm button.
    bool confirmation = info.GetMessageType() == CommonDialogueMessageType::Confirmation;
    SetButtonShown(btnNegative, confirmation);
    SetButtonShown(btnPositive, confirmation);
    SetButtonShown(btnConfirm, !confirmation);
}

void CommonMessageScreen::OnCloseButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    UIExtentions::Deactivate(GetGameObject());
}

void CommonMessageScreen::OnPositiveButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    // A copy: the action may replace the stored one by showing another dialog.
    if (auto action = OnPositiveButtonPressedAction) action();
}

// With no action stored, the press still goes through the gate, with its delay and feedback, and
// then nothing else happens.
void CommonMessageScreen::OnNegativeButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    if (auto action = OnNegativeButtonPressedAction) action();
}

void CommonMessageScreen::OnConfirmButtonPressed() {
    if (!UIButtonGate::Pass()) return;
    if (auto action = OnConfirmButtonPressedAction) action();
}
