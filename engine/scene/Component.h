#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/Scheduler.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Behaviour attached to a scene object. The runtime calls the hooks in this
// order: Awake (once, when the object is first active), OnEnable, Start (once,
// before the first Update), then Update and LateUpdate every frame while active
// and enabled; OnDisable when the component or its object stops being active;
// OnDestroy once at the end of the frame in which it was destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying; }

    // Routines end when they return, when stopped, when this component is
    // destroyed or when its object becomes inactive. Starting one on an inactive
    // object is refused with an error in the log.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed calls by name; they die with this component (not when it is disabled).
    void Invoke(const std::string& name, double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled);
    void InvokeRepeating(const std::string& name, double delay, double interval, std::function<void()> fn,
                         TimeKind kind = TimeKind::Scaled);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Set by components that draw (see Renderable).
    bool IsRenderable() const { return renderable; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}

    bool renderable = false;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool destroying = false;
    bool destroyed = false;
    size_t updateIndex = static_cast<size_t>(-1);
    std::unordered_map<std::string, std::vector<ScheduleHandle>> invokes;
};

} // namespace engine
