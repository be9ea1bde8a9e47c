#pragma once

#include "engine/core/Math.h"
#include "sdk/liveops/InAppMessage.h"

#include <string>

namespace InGameEvents {

// One picture of an event popup.
class KinoaDUIImageData {
public:
    explicit KinoaDUIImageData(sdk::InAppCustomImage data);

    bool HasCustomPosition = false;
    engine::Vector2 AnchorPosition;

    const sdk::InAppCustomImage& Data() const { return _data; }
    // The picture's web address when it may be fetched; empty without a
    // picture, and with one of another content type (logged on every read).
    std::string ImageUrl() const;

private:
    sdk::InAppCustomImage _data;
};

} // namespace InGameEvents
