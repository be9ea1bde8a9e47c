#pragma once

#include "services/fiam/Metadata.h"
#include "services/fiam/PopupButton.h"

#include <optional>

// One campaign: its picture with an OK area and a Close button.
struct ImageOnlyPopupData {
    // Always present in a parsed message (action None when it asked for none).
    std::optional<PopupButton> OkButton;
    std::optional<PopupButton> CloseButton;
    ::Metadata Metadata;

    bool operator==(const ImageOnlyPopupData&) const = default;
};
