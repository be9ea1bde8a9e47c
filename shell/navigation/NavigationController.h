#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "foundation/GameMode.h"
#include "foundation/core/SingletonComponent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class SnapLoading;

// Every scene change after start-up: behind the SnapLoading cover, the named
// scene replaces the current one. Its object lives across scene loads, since a
// load's completion runs on it after the old scene is gone.
class NavigationController : public SingletonComponent<NavigationController> {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view MainScene = "_Tilvaro/Scenes/Main";
    static constexpr std::string_view LevelMapScene = "_Tilvaro/Scenes/LevelMap";
    static constexpr std::string_view GameplayScene = "_Tilvaro/Scenes/Gameplay";
    static constexpr std::string_view LevelScenePrefix = "_Tilvaro/Scenes/Levels/";

    engine::Weak<SnapLoading> snapLoading;
    // Raised with the scene's name once the cover is shown, just before the load starts.
    engine::Event<const std::string&> OnSceneStartLoading;
    // Raised with the scene's name when the load has finished, before the cover shrinks.
    engine::Event<const std::string&> OnSceneLoaded;

    // The home and level-map loads close every group of the current scene first.
    void LoadToMainMenu(Action onComplete = nullptr, bool useAnim = true);
    void LoadToLevelMap(Action onComplete = nullptr, bool useAnim = true);
    // The play scene, with the game mode it runs stored first.
    void LoadGameplayNormal(Action onComplete = nullptr, bool useAnim = true);
    void LoadGameplayLevelBase(Action onComplete = nullptr, bool useAnim = true);
    void LoadDailyPuzzleLevel(Action onComplete = nullptr, bool useAnim = true);
    // The play scene as it is; the current scene's groups stay as they are.
    void LoadToGameplay(Action onComplete = nullptr, bool useAnim = true);
    // A journey level's own scene; a level without one is logged and ignored.
    void LoadLevel(int level, Action onComplete = nullptr, bool useAnim = true);
    void LoadScene(const std::string& scene, Action onComplete = nullptr, bool useAnim = true);

    static constexpr const char* LoadRoutineName = "LoadSceneRoutine";

protected:
    void LateUpdate() override;

private:
    void HideCurrentSceneUI();
    void LoadWithGameMode(GameMode mode, Action onComplete, bool useAnim);
    void Load(const std::string& scene, Action onComplete, bool useAnim);
    void BeginLoad(const std::string& scene, Action onComplete, uint64_t request);
    engine::Routine LoadRoutine(std::string scene, Action onComplete, uint64_t request);

    // Counts the requests, so a finishing load knows whether a newer one holds the cover.
    uint64_t latestRequest = 0;
    // The screen the cover's pictures were last made ahead for.
    engine::Vector2 coverMadeFor;
};
