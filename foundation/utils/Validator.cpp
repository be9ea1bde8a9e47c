/*
 * Answers whether a level's scene exists and whether a scene name is one that permits popups.
 */
#include "foundation/utils/Validator.h"

#include "engine/scene/Runtime.h"

#include <string>

bool Validator::ExistsLevel(int level) {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a current runtime there is no scene list to ask, so the level counts as absent.
    if (runtime == nullptr) return false;
    return runtime->Scenes().Exists("_Tilvaro/Scenes/Levels/" + std::to_string(level));
}

bool Validator::CanShowPopupAtThisScene(std::string_view sceneName) {
    constexpr std::string_view Main = "_Tilvaro/Scenes/Main";
    constexpr std::string_view LevelMap = "_Tilvaro/Scenes/LevelMap";
    return Main.find(sceneName) != std::string_view::npos || LevelMap.find(sceneName) != std::string_view::npos;
}
