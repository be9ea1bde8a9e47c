/*
 * Keeps the ownership tree of objects and the activeInHierarchy flag that depends on it. Moves
 * take the owning pointer out of the old parent or scene, put it in the new place, and only then
 * recompute the flag, so hooks see the finished tree. The flag is true when the object is active
 * itself and its parent is active, or its scene is loaded for a root. Changes to it go through
 * Runtime::Activate and Deactivate, which run the component hooks.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Runtime& r, Scene* s, std::string n) : runtime(&r), scene(s), name(std::move(n)) {}

GameObject::~GameObject() {
    // Children first, then components; their hooks have already run (Runtime::DestroyNow).
    children.clear();
    // The explicit order matters: members are destroyed in reverse order of declaration, which
    // would free the components before the children.
    components.clear();
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // An object being destroyed can still be switched off, but never wakes again.
    if (destroying && value) return;
    bool parentActive = parent ? parent->activeInHierarchy : (scene && scene->IsLoaded());
    bool now = value && parentActive;
    // Under an inactive parent nothing changes yet. Activate looks at activeSelf when the parent
    // wakes.
    if (now == activeInHierarchy) return;
    if (now) runtime->Activate(*this);
    else runtime->Deactivate(*this);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(*runtime, scene, std::move(childName));
    child->parent = this;
    // Copied without a cascade because the new child has no components; Attach wakes those added
    // later.
    child->activeInHierarchy = activeInHierarchy;
    GameObject& ref = *child;
    children.push_back(std::move(child));
    return ref;
}

// Hands ownership to the caller, or null when no owner holds this object. The scene pointer is
// left as it was, which SetParent relies on to find the roots.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::unique_ptr<GameObject> self;
    if (parent) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    } else if (scene) {
        self = scene->RemoveRoot(*this);
    }
    parent = nullptr;
    return self;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent; p; p = p->parent)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf && parentActive && !destroying;
    if (now == activeInHierarchy) return;
    if (now) runtime->Activate(*this);
    else runtime->Deactivate(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent && (newParent || scene)) return;
    // A cycle would make the subtree own itself and leave it unreachable from any scene.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Error("[GameObject] SetParent: '" + name + "' cannot become a child of itself or of its own child");
        return;
    }
    // Read before detaching, while the old parent still applies.
    Vector3 world = keepWorldPosition ? transform.Position() : Vector3{};
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        parent = newParent;
        if (scene != newParent->scene) SetSceneRecursive(newParent->scene);
        newParent->children.push_back(std::move(self));
    } else {
        scene->AddRoot(std::move(self));
    }
    // Restored before the active flag is updated, so OnEnable and OnDisable see the final
    // position.
    if (keepWorldPosition) transform.SetPosition(world);
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : (scene && scene->IsLoaded()));
}

void GameObject::MoveToScene(Scene& target) {
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    SetSceneRecursive(&target);
    target.AddRoot(std::move(self));
    UpdateActiveInHierarchy(target.IsLoaded());
}

size_t GameObject::SiblingIndex() const {
    if (parent) {
        const auto& list = parent->children;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return i;
        return 0;
    }
    return scene ? scene->RootIndex(*this) : 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent ? parent->children : scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so the index refers to the list without this object. In a list of
    // three, moving the first to index 2 leaves two entries and inserts at the end.
    if (index > list.size()) index = list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// The largest size_t is clamped to the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child matching each name and does not back up: for "a/b", a second child "a" is
// not tried when the first has no "b". A trailing slash is ignored, and an empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

GameObject* GameObject::FindDeep(std::string_view childName) const {
    for (const auto& child : children) {
        // A child is tested before its own descendants, and its whole subtree before the next
        // sibling.
        if (child->name == childName) return child.get();
        if (auto* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before registering, as the hooks reach the object and the runtime through it.
    c.gameObject = this;
    components.push_back(std::move(component));
    runtime->Register(c);
    // On an active object Awake and OnEnable run before AddComponent returns; otherwise they wait
    // for Activate.
    if (activeInHierarchy && !destroying) runtime->AwakeAndEnable(c);
}

} // namespace engine
