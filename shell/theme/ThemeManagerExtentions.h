#pragma once

#include <string_view>

namespace engine {
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

namespace Corvend {

// Applies theme tags to targets, only while themes are enabled; a colour the
// theme lacks leaves the target's colour as it is, a missing picture clears it.
class ThemeManagerExtentions {
public:
    static void SetColorWithThemeId(engine::Image& target, std::string_view tag);
    static void SetColorWithThemeId(engine::SpriteRenderer& target, std::string_view tag);
    static void SetColorWithThemeId(engine::Text& target, std::string_view tag);
    static void SetSpriteWithThemeId(engine::Image& target, std::string_view tag);
    static void SetSpriteWithThemeId(engine::SpriteRenderer& target, std::string_view tag);
};

} // namespace Corvend
