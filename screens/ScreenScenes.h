#pragma once

#include "screens/loading/LoadingScene.h"

namespace engine {
class Runtime;
class Scene;
} // namespace engine

// The game's scenes as the player meets them: the loading scene first, then the
// home scene, the level map and the play scene, each composed from the scene
// base and its screens, and the tutorial board.
class ScreenScenes {
public:
    // Registers every scene with the runtime (replacing the bare scene bases)
    // and the screens' hooks into play; then load FirstScene.
    static void Register(engine::Runtime& runtime);
    // The same with the loading scene's settings given rather than read from the assets.
    static void Register(engine::Runtime& runtime, LoadingScene::Options loading);
    static const char* FirstScene();

    static void InstallSeams();
    // Developer builds: one warning per required hook still empty when the first scene past loading is up.
    static void WarnEmptyHooksOnceStarted(engine::Runtime& runtime);
    static void ResetSeams();

    static void BuildMain(engine::Scene& scene);
    static void BuildLevelMap(engine::Scene& scene);
    static void BuildGameplay(engine::Scene& scene);
    static void BuildTutorial(engine::Scene& scene);
};
