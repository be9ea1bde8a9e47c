#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The first scene: the game's title over its board, shown while the game
// starts; it goes on to a classic run after TitleHandOver::ShowSeconds.
class TitleScene {
public:
    static constexpr const char* Name = "_Tilvaro/Scenes/Loading";
    static void Register(engine::Runtime& runtime);
};

} // namespace app
