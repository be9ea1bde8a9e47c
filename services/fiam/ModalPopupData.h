#pragma once

#include "services/fiam/PopupButton.h"

#include <optional>
#include <string>

// A text message: title, body and up to two buttons.
struct ModalPopupData {
    std::string Title;
    std::string Message;
    std::optional<PopupButton> OkButton;
    std::optional<PopupButton> CloseButton;
};
