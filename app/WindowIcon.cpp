/*
 * Loads a picture from the assets with SDL_image and sets it as a window's icon; a missing or
 * unreadable picture is logged as a warning and the icon stays as it was.
 */
#include "app/WindowIcon.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace app {

SDL_Surface* WindowIcon::Load(std::string_view asset) {
    if (!engine::Assets::Exists(asset)) {
        engine::Log::Warning("[WindowIcon] Load: no icon picture " + std::string(asset));
        return nullptr;
    }
    SDL_Surface* icon = IMG_Load(engine::Assets::PathOf(asset).string().c_str());
    if (icon == nullptr) engine::Log::Warning(std::string("[WindowIcon] Load: ") + IMG_GetError());
    return icon;
}

bool WindowIcon::Apply(SDL_Window* window, std::string_view asset) {
    if (window == nullptr) return false;
    SDL_Surface* icon = Load(asset);
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the pixels, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

} // namespace app
