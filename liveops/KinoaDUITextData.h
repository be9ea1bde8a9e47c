#pragma once

#include "engine/core/Math.h"
#include "sdk/liveops/InAppMessage.h"

#include <string>

namespace InGameEvents {

// One plain text of an event popup.
class KinoaDUITextData {
public:
    explicit KinoaDUITextData(sdk::InAppCustomText data);
    virtual ~KinoaDUITextData() = default;

    bool HasCustomPosition = false;
    engine::Vector2 AnchorPosition;
    bool HasCustomTextColor = false;
    engine::Color TextColor;

    const sdk::InAppCustomText& Data() const { return _data; }
    // The content as plain text; empty without content.
    std::string Text() const;

protected:
    sdk::InAppCustomText _data;
};

} // namespace InGameEvents
