#pragma once

#include "shell/theme/UITheme.h"

#include <memory>
#include <string>

namespace Corvend {

struct ThemeConfig {
    bool isEnabled = false;
    std::string themeName;
    // Sprite name of the theme's block sample.
    std::string demoSprite;
    // Null when the entry names no theme or its asset could not be read.
    std::shared_ptr<const UITheme> uiTheme;
    // 1: unlocked from the start.
    int defaultStatus = 0;
    int unlockCost = 0;

    // Enabled, named, with a theme and unlocked from the start.
    bool IsValid() const { return isEnabled && !themeName.empty() && uiTheme != nullptr && defaultStatus == 1; }
};

} // namespace Corvend
