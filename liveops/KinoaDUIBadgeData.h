#pragma once

#include "liveops/KinoaDUITextData.h"

#include <string>

namespace InGameEvents {

// A text drawn as a badge: a text with a background colour or picture.
class KinoaDUIBadgeData : public KinoaDUITextData {
public:
    explicit KinoaDUIBadgeData(sdk::InAppCustomText data);

    bool HasCustomBackgroundColor = false;
    engine::Color BackgroundColor;
    bool HasCustomBgImg = false;
    // Only an address a picture may be fetched from.
    std::string BgImgUrl;
};

} // namespace InGameEvents
