#pragma once

#include <string>

namespace Corvend {

// tagSprite is a sprite name for engine::Sprite::Named, resolved when looked up.
struct SpriteThemeTag {
    std::string tagName;
    std::string tagSprite;
};

} // namespace Corvend
