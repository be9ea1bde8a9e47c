#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Runtime;

enum class Inactive { Exclude, Include };

// A named node of the scene tree. It owns its children and its components;
// its parent pointer is non-owning. Objects are made through Scene::CreateObject,
// CreateChild or a template, and removed with Destroy, which takes effect at a
// fixed point at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Runtime& GetRuntime() const { return *runtime; }
    Scene* GetScene() const { return scene; }

    // Tree.
    GameObject* Parent() const { return parent; }
    GameObject& CreateChild(std::string childName);
    // Moves this object (and its subtree) under `newParent`, or to its scene's roots when null.
    void SetParent(GameObject* newParent, bool keepWorldPosition = false);
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves a root object (or this object out of its parent) to the roots of `target`.
    void MoveToScene(Scene& target);
    // Direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first) with this name.
    GameObject* FindDeep(std::string_view childName) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const {
        if (inactive == Inactive::Exclude && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, inactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool IsDestroying() const { return destroying; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, Inactive inactive) const {
        if (inactive == Inactive::Exclude && !activeInHierarchy) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) out.push_back(t);
        for (const auto& child : children) child->CollectInChildren<T>(out, inactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene* newScene);
    std::unique_ptr<GameObject> DetachFromOwner();

    Runtime* runtime;
    Scene* scene;
    std::string name;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transform{*this};
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;
};

} // namespace engine
