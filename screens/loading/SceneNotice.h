#pragma once

#include "shell/ui/UIGroupData.h"

#include <memory>
#include <typeindex>

// Opens a popup that must reach the player (a notice) on the screen they see:
// the active scene's UI manager, once past the loading scene, which is about
// to go and would take the popup with it.
class SceneNotice {
public:
    // False when no screen can show it now; the caller keeps it for later.
    static bool Open(std::type_index group, std::shared_ptr<UIGroupData> data);
};
