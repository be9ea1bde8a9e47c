#pragma once

#include "services/fiam/Metadata.h"
#include "services/fiam/PopupButton.h"

#include <optional>

// The game's reaction to a pressed campaign popup button. A modal popup
// passes no metadata; an image-only popup passes its campaign's.
class IFIAMPopupHandler {
public:
    virtual ~IFIAMPopupHandler() = default;
    virtual void Process(const std::optional<PopupButton>& button, const std::optional<Metadata>& metadata) = 0;
};
