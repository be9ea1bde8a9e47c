#pragma once

#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

// A set of root objects loaded and unloaded together. Objects created in a scene
// that is not yet loaded stay inactive in the hierarchy (no Awake) until it is.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, bool loaded);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return loaded; }
    Runtime& GetRuntime() const { return *runtime; }

    GameObject& CreateObject(std::string objectName);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    // A root by name, or a path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(Inactive inactive = Inactive::Exclude) const {
        for (const auto& root : roots)
            if (auto* t = root->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> out;
        for (const auto& root : roots) {
            auto part = root->GetComponentsInChildren<T>(inactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> RemoveRoot(GameObject& object);
    size_t RootIndex(const GameObject& object) const;
    void SetLoaded(bool value);

    Runtime* runtime;
    std::string name;
    bool loaded;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace engine
