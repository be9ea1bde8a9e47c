#pragma once

#include "engine/render/TextStyle.h"

#include <string_view>

namespace engine {

// What text layout needs to know of the fonts: a renderer in the game, a
// fixed-width stand-in in tests of the layout rules.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Advance width in pixels of one line of UTF-8 text.
    virtual float Width(std::string_view text, FontWeight weight, FontSlant slant, int pixelSize) = 0;
    virtual FontMetrics Metrics(FontWeight weight, FontSlant slant, int pixelSize) = 0;
};

} // namespace engine
