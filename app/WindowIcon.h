#pragma once

#include <string_view>

struct SDL_Surface;
struct SDL_Window;

namespace app {

// The window's icon, drawn from the game's own picture in the assets.
class WindowIcon {
public:
    static constexpr std::string_view Asset = "icons/tilvaro.svg";

    // The icon as a surface the caller frees; null (logged) when it cannot be read.
    static SDL_Surface* Load(std::string_view asset = Asset);
    // Sets the icon of `window`; false when there is none to set.
    static bool Apply(SDL_Window* window, std::string_view asset = Asset);
};

} // namespace app
