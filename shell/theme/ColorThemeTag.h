/*
 * Pairs a tag name with the colour a theme gives it.
 */
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Corvend {

struct ColorThemeTag {
    std::string tagName;
    engine::Color tagColor;
};

} // namespace Corvend
