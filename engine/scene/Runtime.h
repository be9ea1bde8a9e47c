#pragma once

#include "engine/core/Event.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The engine's context: clock and frame time, the scheduler and routines, the
// scenes, templates and the component lifecycle. One frame runs in this order:
//   1. time advances; 2. jobs posted to the main thread run; 3. pending Starts;
//   4. Update; 5. routines waiting on frames, time or conditions, then the
//   scheduler's timed and per-frame calls (tweens among them); 6. LateUpdate;
//   7. scene loading steps; 8. destroyed objects are removed; 9. render;
//   10. routines waiting for the end of the frame; 11. removals again.
class Runtime {
public:
    // Uses `clock` when given (tests pass a ManualClock), else the system clock.
    explicit Runtime(IClock* clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process, for code that has no object to ask.
    static Runtime* Current();

    engine::Time& Time() { return time; }
    IClock& Clock() { return *clock; }
    Scheduler& GetScheduler() { return scheduler; }
    RoutineRunner& Routines() { return routines; }
    SceneManager& Scenes() { return scenes; }
    engine::Templates& Templates() { return templates; }

    void RunFrame();

    // Destroys at the end of the current frame (the object reads as destroying at once).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys now. Not for use on an object whose own code is running.
    void DestroyImmediate(GameObject& object);

    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    // Draws the frame; installed by the app or a test.
    std::function<void(Runtime&)> RenderHook;
    Event<> FrameEnded;

    // Lookups across every loaded scene.
    template <class T>
    T* FindObjectOfType(Inactive inactive = Inactive::Exclude) {
        if (auto* s = scenes.ActiveScene())
            if (auto* t = s->FindObjectOfType<T>(inactive)) return t;
        return scenes.PersistentScene().FindObjectOfType<T>(inactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(Inactive inactive = Inactive::Exclude) {
        std::vector<T*> out;
        if (auto* s = scenes.ActiveScene()) out = s->FindObjectsOfType<T>(inactive);
        auto more = scenes.PersistentScene().FindObjectsOfType<T>(inactive);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }

    Scene& StagingScene() { return *staging; }
    size_t ComponentCount() const { return liveComponents; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    // Lifecycle cascades.
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakeAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void BeginDestroy(GameObject& object);

    std::unique_ptr<IClock> ownedClock;
    IClock* clock;
    engine::Time time;
    Scheduler scheduler;
    RoutineRunner routines;
    SceneManager scenes;
    engine::Templates templates;
    std::unique_ptr<Scene> staging;

    std::vector<Component*> updateList;
    bool updateListDirty = false;
    std::vector<Weak<Component>> startQueue;
    std::vector<Weak<GameObject>> destroyObjects;
    std::vector<Weak<Component>> destroyComponents;
    size_t liveComponents = 0;
    bool quitRequested = false;
    bool shuttingDown = false;
};

} // namespace engine
