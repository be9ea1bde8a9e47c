/*
 * Drives component hooks, frame order and destruction. Components sit in updateList and remember
 * their slot, pending Starts and removals wait in queues of weak handles, and RunFrame works
 * through these in a fixed order. Any hook may add, disable or destroy objects, so the cascades
 * set their flags before calling hooks and check the state again afterwards. Destroy only marks
 * and queues, while DestroyNow runs the hooks, ends the lives seen by weak handles and frees the
 * memory.
 */
#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/MainThread.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace engine {

namespace {
// Points to the runtime constructed last; the destructor clears it only if it still points to that
// runtime.
Runtime* current = nullptr;

// Runs one hook and logs whatever it throws, so a failing component does not stop the rest of the
// frame or leave a cascade half done.
template <class Fn>
void Guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Runtime] ") + hook + " " + c.GetGameObject().Name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("[Runtime] ") + hook + " " + c.GetGameObject().Name() + ": unknown exception");
    }
}

void SetRoutineClock(const Time& time) {
    detail::RoutineClock::Frame = time.FrameCount();
    detail::RoutineClock::Scaled = time.ScaledTicks();
    detail::RoutineClock::Unscaled = time.UnscaledTicks();
}
} // namespace

// The members are initialised in declaration order, so ownedClock exists before clock points to
// it, and clock is set before time uses it.
Runtime::Runtime(IClock* externalClock)
    : ownedClock(externalClock ? nullptr : std::make_unique<SystemClock>()),
      clock(externalClock ? externalClock : ownedClock.get()),
      time(*clock),
      scenes(*this),
      templates(*this),
      staging(std::make_unique<Scene>(*this, "Staging", false)) {
    MainThread::Bind();
    MainThread::Clear();
    current = this;
}

Runtime::~Runtime() {
    shuttingDown = true;
    scenes.UnloadAll();
    // Copied to weak handles because DestroyNow removes roots from the staging list, and a hook
    // may take other roots with it.
    std::vector<Weak<GameObject>> staged;
    for (auto& root : staging->Roots()) staged.emplace_back(root.get());
    for (auto& weak : staged)
        if (GameObject* root = weak.Get()) DestroyNow(*root);
    routines.Clear();
    scheduler.Clear();
    MainThread::Clear();
    if (current == this) current = nullptr;
}

Runtime* Runtime::Current() { return current; }

void Runtime::Register(Component& c) {
    c.updateIndex = updateList.size();
    updateList.push_back(&c);
    ++liveComponents;
}

void Runtime::Unregister(Component& c) {
    if (c.updateIndex < updateList.size() && updateList[c.updateIndex] == &c) {
        // The slot is emptied rather than erased, so loops by index and the slots stored in other
        // components stay valid. A second call does nothing, as an index of -1 fails the bounds
        // check.
        updateList[c.updateIndex] = nullptr;
        updateListDirty = true;
        --liveComponents;
    }
    c.updateIndex = static_cast<size_t>(-1);
}

void Runtime::QueueStart(Component& c) {
    // Being disabled and enabled again before the first Start does not queue the component twice.
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    startQueue.emplace_back(&c);
}

void Runtime::AwakeAndEnable(Component& c) {
    if (!c.awoken) {
        // Set before the hook, so a nested activation from inside Awake does not call it again.
        c.awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (c.enabled && !c.destroying && c.gameObject->activeInHierarchy) EnableComponent(c);
}

void Runtime::EnableComponent(Component& c) {
    if (c.enabledCalled) return;
    // Set before the hook, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    c.enabledCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    QueueStart(c);
}

void Runtime::DisableComponent(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::Activate(GameObject& object) {
    // Parent first: the object wakes and enables, then its active children do.
    object.activeInHierarchy = true;
    Weak<GameObject> self(&object);
    // A component added by a hook wakes in Attach, because the flag is already up. The loop then
    // reaches it too, but awoken and enabledCalled prevent a second call.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroying) continue;
        AwakeAndEnable(c);
        // The hook may have destroyed or deactivated the object, and the components must not be
        // touched then.
        if (!self || !object.activeInHierarchy) return;
    }
    std::vector<Weak<GameObject>> children;
    for (auto& child : object.children) children.emplace_back(child.get());
    for (auto& weak : children) {
        GameObject* child = weak.Get();
        // Earlier hooks may have destroyed this child, moved it elsewhere or switched the parent
        // off.
        if (!child || child->parent != &object || !object.activeInHierarchy) continue;
        if (child->activeSelf && !child->activeInHierarchy && !child->destroying) Activate(*child);
    }
}

void Runtime::Deactivate(GameObject& object) {
    // Every flag drops first, then the hooks run children first.
    std::vector<Weak<GameObject>> order;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Below an inactive object everything is already inactive, so the subtree is skipped.
        if (!o->activeInHierarchy) continue;
        o->activeInHierarchy = false;
        order.emplace_back(o);
        // Pushed in reverse so that children pop in order. For A with children B and C the order
        // is A, B, C, and the hooks then run C, B, A.
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o) continue;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            DisableComponent(c);
            // Needed for disabled components too, since disabling alone leaves routines running.
            routines.StopAll(&c);
        }
    }
}

void Runtime::RunStarts() {
    // Starts queued by other Starts run in the same frame, up to 16 rounds; what remains waits for
    // the next frame, so an endless chain cannot hang this one.
    for (int pass = 0; pass < 16 && !startQueue.empty(); ++pass) {
        std::vector<Weak<Component>> queue;
        queue.swap(startQueue);
        for (auto& weak : queue) {
            Component* c = weak.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here can be queued again.
            c->startQueued = false;
            if (c->started || c->destroying) continue;
            // A component that is not enabled now starts when it next is (OnEnable queues it again).
            if (!c->IsActiveAndEnabled()) continue;
            c->started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

void Runtime::Destroy(GameObject& object) {
    if (object.destroying) return;
    // Only the object is marked, not its components, so they keep receiving updates until the
    // flush.
    object.destroying = true;
    destroyObjects.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.destroying) return;
    component.destroying = true;
    destroyComponents.emplace_back(&component);
}

void Runtime::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Runtime::BeginDestroy(GameObject& object) {
    // Children first, as when disabling.
    for (size_t i = 0; i < object.children.size(); ++i) BeginDestroy(*object.children[i]);
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        // Keeps OnDestroy to one call, even when a hook starts the destruction again.
        if (c.destroyed) continue;
        c.destroyed = true;
        c.destroying = true;
        routines.StopAll(&c);
        c.CancelInvoke();
        // A component that never woke gets no OnDestroy.
        if (c.awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Runtime::DestroyNow(GameObject& object) {
    Weak<GameObject> self(&object);
    object.destroying = true;
    if (object.activeInHierarchy) Deactivate(object);
    // The hooks may have destroyed this object themselves.
    if (!self) return;
    BeginDestroy(object);
    if (!self) return;
    // Every object of the subtree now reads as gone to weak handles.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->EndLife();
        for (auto& c : o->components) {
            c->EndLife();
            Unregister(*c);
        }
        for (auto& child : o->children) stack.push_back(child.get());
    }
    // Taken out of its owner's list first, so the memory is freed when the tree no longer refers
    // to it. The children go with it.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
}

void Runtime::DestroyNow(Component& c) {
    GameObject& owner = *c.gameObject;
    c.destroying = true;
    if (!c.destroyed) {
        c.destroyed = true;
        DisableComponent(c);
        routines.StopAll(&c);
        c.CancelInvoke();
        if (c.awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.EndLife();
    Unregister(c);
    auto& list = owner.components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Held until the list has been repaired, so the destructor does not run in the middle of
        // the erase.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void Runtime::FlushDestroyed() {
    // Hooks may queue more removals, handled in further rounds up to 16; the rest waits for the
    // next flush. Anything already freed with its parent reads as null.
    for (int pass = 0; pass < 16 && (!destroyComponents.empty() || !destroyObjects.empty()); ++pass) {
        std::vector<Weak<Component>> components;
        components.swap(destroyComponents);
        for (auto& weak : components)
            if (Component* c = weak.Get()) DestroyNow(*c);
        std::vector<Weak<GameObject>> objects;
        objects.swap(destroyObjects);
        for (auto& weak : objects)
            if (GameObject* o = weak.Get()) DestroyNow(*o);
    }
}

void Runtime::RunFrame() {
    time.BeginFrame();
    SetRoutineClock(time);
    MainThread::Drain();
    RunStarts();

    // The count is taken once, so components added by an Update are not visited in this pass.
    size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (!c || !c->started || !c->enabled || c->destroying || !c->gameObject->activeInHierarchy) continue;
        Guarded(*c, "Update", [&] { c->Update(); });
    }

    routines.Resume(time.FrameCount(), time.ScaledTicks(), time.UnscaledTicks(), false);
    scheduler.Tick(time.ScaledTicks(), time.UnscaledTicks());

    count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (!c || !c->started || !c->enabled || c->destroying || !c->gameObject->activeInHierarchy) continue;
        Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }

    scenes.Step();
    FlushDestroyed();
    // Drawn after the flush, so objects destroyed during the update are not in the picture.
    if (RenderHook) RenderHook(*this);
    routines.Resume(time.FrameCount(), time.ScaledTicks(), time.UnscaledTicks(), true);
    FlushDestroyed();

    // Closes the gaps only after the loops above, where a shift would make them miss entries. With
    // A, empty, B, component B moves to slot 1, its updateIndex follows, and the list shrinks to
    // two.
    if (updateListDirty) {
        size_t write = 0;
        for (size_t i = 0; i < updateList.size(); ++i) {
            if (!updateList[i]) continue;
            updateList[i]->updateIndex = write;
            updateList[write++] = updateList[i];
        }
        updateList.resize(write);
        updateListDirty = false;
    }
    FrameEnded.Invoke();
}

void Runtime::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        // Components whose OnEnable has run are told even if their Start is still pending.
        if (c && c->IsActiveAndEnabled() && !c->destroying)
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

void Runtime::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (c && c->IsActiveAndEnabled() && !c->destroying)
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

} // namespace engine
