#pragma once

#include "screens/loading/LoadingScreenBuilder.h"
#include "screens/loading/LoadingSettings.h"
#include "screens/loading/StartupManagers.h"

#include <optional>
#include <string>

namespace engine {
class Runtime;
class Scene;
class WebClient;
} // namespace engine

// The first scene of the game: the managers kept for the whole run, the
// splash and the loading screen, whose controller hands over to the home scene.
class LoadingScene {
public:
    static constexpr const char* Name = "_Tilvaro/Scenes/Loading";
    // The scene loaded in the background and activated at the end of the loading.
    static constexpr const char* HomeSceneName = "_Tilvaro/Scenes/Main";

    struct Options {
        // Unset: read from the shipped assets when the scene is built.
        std::optional<LoadingSettings> Settings;
        std::optional<TrustedTimeSettings> TrustedTime;
        engine::WebClient* TimeClient = nullptr;
        std::string HomeScene = HomeSceneName;
    };

    struct Parts {
        StartupManagers Managers;
        LoadingScreenParts Screen;
        engine::GameObject* Canvas = nullptr;
    };

    // With the shipped settings.
    static void Register(engine::Runtime& runtime);
    static void Register(engine::Runtime& runtime, Options options);
    static Parts Build(engine::Scene& scene, const Options& options);
};
