#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Runtime;
class Scene;
} // namespace engine

class NavigationController;
class UIManager;

// The game's three scenes and what every scene shares: a canvas with a
// full-screen background, an event system and a UIManager holding the standard
// popups. Each scene's own content is built on top of these parts.
class GameScenes {
public:
    static constexpr int LoadFrames = 6;

    struct SceneParts {
        engine::Scene* Scene = nullptr;
        engine::GameObject* Canvas = nullptr;
        engine::GameObject* Background = nullptr;
        // Where a scene's own screens go, above the background and below the popups.
        engine::GameObject* Content = nullptr;
        engine::GameObject* Popups = nullptr;
        UIManager* Manager = nullptr;
    };

    // Registers the scenes and the popups' templates with the runtime.
    static void Register(engine::Runtime& runtime);

    static SceneParts BuildSceneBase(engine::Scene& scene, std::string_view background);
    // Behind a canvas's content: the picture, covering whatever the window shows beyond the layout.
    static void BuildBackdrop(engine::GameObject& canvas, std::string_view background);
    static SceneParts BuildMain(engine::Scene& scene);
    static SceneParts BuildLevelMap(engine::Scene& scene);
    static SceneParts BuildGameplay(engine::Scene& scene);

    // The navigator and its cover, kept across scene loads. Once per runtime.
    static NavigationController& CreateNavigation(engine::Runtime& runtime);
};
