/*
 * Carries the texts, button labels, message type and button actions of one dialog from the code
 * that asks for it to the screen that displays it. Setters cover the title, message, type and
 * confirm action; the labels and the other two actions are set through the public fields. Show
 * passes on a copy, so fields changed afterwards do not reach the open dialog.
 */
#pragma once

#include "shell/ui/CommonDialogueMessageType.h"

#include <functional>
#include <string>

// What one information or confirmation dialog shows and does. The button
// labels start as the localized "txtOk", "txtYes" and "txtNo".
class CommonDialogueInfo {
public:
    using Action = std::function<void()>;

    CommonDialogueInfo();

    CommonDialogueMessageType messageType = CommonDialogueMessageType::Info;
    std::string title;
    std::string message;
    std::string txtConfirmButtonText;
    std::string txtPositiveButtonText;
    std::string txtNegativeButtonText;
    // When an action is empty the screen skips its label as well, so a custom label takes effect
    // only together with an action.
    Action onPositiveButtonPressedAction;
    Action onNegativeButtonPressedAction;
    Action onConfirmButtonPressedAction;

    // The setters return a reference to this object, not a copy, so a chain begun on a temporary
    // must finish, with Show for example, in the same statement.
    CommonDialogueInfo& SetTitle(std::string value);
    CommonDialogueInfo& SetMessage(std::string value);
    CommonDialogueInfo& SetMessageType(CommonDialogueMessageType value);
    CommonDialogueInfo& SetOnConfirmButtonClickListener(Action action);

    CommonDialogueMessageType GetMessageType() const { return messageType; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetMessage() const { return message; }
    const std::string& GetConfirmButtonText() const { return txtConfirmButtonText; }
    const std::string& GetPositiveButtonText() const { return txtPositiveButtonText; }
    const std::string& GetNegativeButtonText() const { return txtNegativeButtonText; }
    const Action& GetOnConfirmButtonClickListener() const { return onConfirmButtonPressedAction; }
    const Action& GetOnPositiveButtonClickListener() const { return onPositiveButtonPressedAction; }
    const Action& GetOnNegativeButtonClickListener() const { return onNegativeButtonPressedAction; }

    // Opens CommonMessageScreen over the scene's UI with a copy of this info.
    void Show() const;
};
