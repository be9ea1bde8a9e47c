#pragma once

#include <string_view>

class Validator {
public:
    // Whether the journey level has its own scene ("_Tilvaro/Scenes/Levels/" + level).
    static bool ExistsLevel(int level);
    // True when "_Tilvaro/Scenes/Main" or "_Tilvaro/Scenes/LevelMap" contains the
    // name (callers pass the short name, such as "Main").
    static bool CanShowPopupAtThisScene(std::string_view sceneName);
};
