#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Runtime;

// The state of one background scene load. Progress runs from 0 to 0.9 while
// loading and stays at 0.9 while activation is held back; it is 1 once the
// scene is active.
class SceneLoad {
public:
    const std::string& SceneName() const { return sceneName; }
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation = true;
    // Called once when the scene has become active.
    void OnCompleted(std::function<void()> fn);

private:
    friend class SceneManager;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    int framesLoaded = 0;
    int framesNeeded = 0;
    std::vector<std::function<void()>> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

// Named scenes built by builder functions, one active at a time, plus the
// scene of objects kept across loads.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // `loadFrames` is how many frames a background load takes before it can activate.
    void Register(const std::string& name, SceneBuilder builder, int loadFrames = 6);
    bool Exists(const std::string& name) const;

    Scene* ActiveScene() const { return active.get(); }
    std::string ActiveSceneName() const { return active ? active->Name() : std::string(); }
    Scene& PersistentScene() { return *persistent; }

    // Starts a background load; the new scene replaces the active one when the
    // load is done and activation is allowed. Returns null (and logs) for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Loads at the end of the current frame, without waiting.
    std::shared_ptr<SceneLoad> LoadScene(const std::string& name);
    bool IsLoading() const { return !loads.empty(); }

    // Moves a root object into the scene kept across loads.
    void KeepAcrossLoads(GameObject& object);

    Event<const std::string&> LoadStarted;
    Event<const std::string&> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

    // Advances the current load; called once per frame by the runtime.
    void Step();
    // Unloads everything (runtime shutdown).
    void UnloadAll();

private:
    struct Registration {
        SceneBuilder Builder;
        int LoadFrames;
    };
    void Activate(SceneLoad& load);

    Runtime& runtime;
    std::map<std::string, Registration> registry;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::deque<std::shared_ptr<SceneLoad>> loads;
};

} // namespace engine
