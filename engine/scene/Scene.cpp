/*
 * Owns a scene's root objects and keeps their active state in step with the loaded flag.
 * CreateObject and AddRoot append to the root list, RemoveRoot hands ownership back to the caller,
 * and SetLoaded passes a change of the flag down each tree.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& r, std::string n, bool isLoaded) : runtime(&r), name(std::move(n)), loaded(isLoaded) {}

Scene::~Scene() { roots.clear(); }

GameObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<GameObject>(*runtime, this, std::move(objectName));
    // Takes the scene's flag, so objects built before loading wait for SetLoaded to activate them.
    object->activeInHierarchy = loaded;
    GameObject& ref = *object;
    roots.push_back(std::move(object));
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // A miss below one root moves on to the next, since roots may share a name. For
        // "Canvas/Panel/Button" the root is "Canvas" and "Panel/Button" is searched below it.
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->parent = nullptr;
    object->scene = this;
    roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject& object) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots.erase(it);
    return out;
}

size_t Scene::RootIndex(const GameObject& object) const {
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == &object) return i;
    return 0;
}

void Scene::SetLoaded(bool value) {
    if (loaded == value) return;
    loaded = value;
    // Activation can run component code that adds or destroys roots, so the loop walks weak
    // references instead of the live list.
    std::vector<Weak<GameObject>> snapshot;
    for (auto& root : roots) snapshot.emplace_back(root.get());
    for (auto& weak : snapshot)
        if (GameObject* root = weak.Get()) root->UpdateActiveInHierarchy(loaded);
}

} // namespace engine
