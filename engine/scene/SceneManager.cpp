/*
 * Switches between named scenes that builder functions fill. LoadSceneAsync queues a load and Step
 * advances only the one at the front. Once its frames have passed and activation is allowed,
 * Activate tears down the old scene, builds the new one and reports completion. The persistent
 * scene stays outside this cycle, so its objects outlive a switch.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <exception>

namespace engine {

void SceneLoad::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    // A late subscriber is called at once, because Activate goes through the stored list only one
    // time.
    if (done) fn();
    else completed.push_back(std::move(fn));
}

SceneManager::SceneManager(Runtime& r)
    : runtime(r), persistent(std::make_unique<Scene>(r, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder, int loadFrames) {
    registry[name] = Registration{std::move(builder), std::max(0, loadFrames)};
}

bool SceneManager::Exists(const std::string& name) const { return registry.count(name) > 0; }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto it = registry.find(name);
    if (it == registry.end()) {
        Log::Error("[SceneManager] LoadSceneAsync: no scene named '" + name + "'");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    load->framesNeeded = it->second.LoadFrames;
    loads.push_back(load);
    LoadStarted.Invoke(name);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadScene(const std::string& name) {
    auto load = LoadSceneAsync(name);
    // With no frames needed, the load can activate in the first Step that finds it at the front;
    // loads queued earlier still go first.
    if (load) load->framesNeeded = 0;
    return load;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    if (object.Parent()) {
        Log::Warning("[SceneManager] KeepAcrossLoads: only root objects can be kept; '" + object.Name() + "' has a parent");
        return;
    }
    if (object.GetScene() == persistent.get()) return;
    object.MoveToScene(*persistent);
}

void SceneManager::Step() {
    if (loads.empty()) return;
    std::shared_ptr<SceneLoad> load = loads.front();
    if (load->framesLoaded < load->framesNeeded) ++load->framesLoaded;
    float share = load->framesNeeded == 0 ? 1.f : static_cast<float>(load->framesLoaded) / load->framesNeeded;
    // With 6 frames needed, the first step gives 0.9 * 1/6 = 0.15 and the sixth gives 0.9.
    load->progress = 0.9f * std::min(1.f, share);
    if (load->framesLoaded < load->framesNeeded || !load->AllowSceneActivation) return;
    // Removed before activation, so handlers that run inside Activate see only the loads still
    // waiting. The local shared pointer keeps this one alive.
    loads.pop_front();
    Activate(*load);
}

void SceneManager::Activate(SceneLoad& load) {
    const std::string& name = load.sceneName;
    if (active) {
        // Copied because the event fires after the scene that holds the name is gone.
        std::string oldName = active->Name();
        std::vector<Weak<GameObject>> roots;
        for (auto& root : active->Roots()) roots.emplace_back(root.get());
        for (auto& weak : roots)
            if (GameObject* root = weak.Get()) runtime.DestroyNow(*root);
        active.reset();
        SceneUnloaded.Invoke(oldName);
    }
    // Created unloaded, so that what the builder makes stays inactive until SetLoaded below, when
    // the scene is complete.
    active = std::make_unique<Scene>(runtime, name, false);
    auto it = registry.find(name);
    if (it != registry.end() && it->second.Builder) {
        try {
            it->second.Builder(*active);
        } catch (const std::exception& e) {
            Log::Error("[SceneManager] Build '" + name + "': " + e.what());
        }
    }
    active->SetLoaded(true);
    load.progress = 1.f;
    load.done = true;
    SceneLoaded.Invoke(name);
    auto callbacks = std::move(load.completed);
    load.completed.clear();
    for (auto& fn : callbacks) fn();
}

void SceneManager::UnloadAll() {
    loads.clear();
    // Unlike a switch, this also empties the persistent scene, though its Scene object stays, and
    // it raises no SceneUnloaded.
    for (Scene* scene : {active.get(), persistent.get()}) {
        if (!scene) continue;
        std::vector<Weak<GameObject>> roots;
        for (auto& root : scene->Roots()) roots.emplace_back(root.get());
        for (auto& weak : roots)
            if (GameObject* root = weak.Get()) runtime.DestroyNow(*root);
    }
    active.reset();
}

} // namespace engine
