/*
 * Builds objects from named builder functions. Instantiate creates the root in the staging scene,
 * runs the builder on it there, and only then moves it under the parent, or into the active scene,
 * or into the persistent scene if none is active.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <exception>

namespace engine {

void Templates::Register(const std::string& name, TemplateBuilder builder) { builders[name] = std::move(builder); }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("[Templates] Instantiate: unknown template '" + name + "'");
        return nullptr;
    }
    // Built in the never-loaded staging scene, so nothing wakes half-built.
    GameObject& root = runtime.StagingScene().CreateObject(name);
    // When a builder throws, the root is still placed and returned with whatever was built so far.
    try {
        it->second(root);
    } catch (const std::exception& e) {
        Log::Error("[Templates] Instantiate '" + name + "': " + e.what());
    }
    if (parent) {
        root.SetParent(parent);
    } else if (Scene* active = runtime.Scenes().ActiveScene()) {
        root.MoveToScene(*active);
    } else {
        root.MoveToScene(runtime.Scenes().PersistentScene());
    }
    return &root;
}

} // namespace engine
