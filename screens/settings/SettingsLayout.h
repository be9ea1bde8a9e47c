#pragma once

#include "shell/popups/PopupLayout.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The settings screens and the developer panel are laid out with the shared
// popup steps; this keeps the older title step that takes the panel's height.
class SettingsLayout : public PopupLayout {
public:
    using PopupLayout::Header;
    // The ribbon keeps to the panel's top edge, so the height is not needed.
    static engine::Text& Header(engine::GameObject& panel, float /*panelHeight*/, const std::string& title,
                                const std::string& key) {
        return PopupLayout::Header(panel, title, key);
    }
};
