/*
 * Connects a component to the runtime that drives it: enabling, routines and named delayed calls
 * are passed on to the Runtime found through the owning object. A change of the enabled flag leads
 * to hooks only while that object is active. Timer handles are kept by name in invokes, so they
 * can be cancelled or queried later. The owner is set on attachment, so calls that need the
 * runtime cannot be made from a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

Component::~Component() {
    // Runtime::Unregister resets updateIndex to -1, so a component the runtime has already removed
    // does not unregister twice.
    if (gameObject && updateIndex != static_cast<size_t>(-1)) gameObject->GetRuntime().Unregister(*this);
}

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

Runtime& Component::GetRuntime() const { return gameObject->GetRuntime(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored, so an inactive object runs no hook now and AwakeAndEnable reads
    // the value when the object wakes.
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroying) return;
    if (value) GetRuntime().EnableComponent(*this);
    else GetRuntime().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy() && enabledCalled;
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineHandle Component::StartRoutine(const std::string& name, Routine routine) {
    // Only the object's state counts here: a disabled component on an active object may still
    // start routines.
    if (!gameObject->ActiveInHierarchy() || destroying) {
        Log::Error("[Routine] Start: cannot start a routine because the object '" + gameObject->Name() +
                   "' is inactive");
        return {};
    }
    return GetRuntime().Routines().Start(std::move(routine), this, LifeToken(), name);
}

void Component::StopRoutine(RoutineHandle handle) { GetRuntime().Routines().Stop(handle); }

void Component::StopRoutine(const std::string& name) { GetRuntime().Routines().StopByName(this, name); }

void Component::StopAllRoutines() { GetRuntime().Routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetRuntime().Routines().IsRunning(handle); }

void Component::Invoke(const std::string& name, double seconds, std::function<void()> fn, TimeKind kind) {
    auto& list = invokes[name];
    // Drops handles that have finished or been cancelled, so repeated calls under one name do not
    // grow the list without end.
    list.erase(std::remove_if(list.begin(), list.end(), [](const ScheduleHandle& h) { return !h.IsActive(); }),
               list.end());
    list.push_back(GetRuntime().GetScheduler().After(seconds, std::move(fn), kind, LifeToken()));
}

void Component::InvokeRepeating(const std::string& name, double delay, double interval, std::function<void()> fn,
                                TimeKind kind) {
    auto& list = invokes[name];
    list.erase(std::remove_if(list.begin(), list.end(), [](const ScheduleHandle& h) { return !h.IsActive(); }),
               list.end());
    list.push_back(GetRuntime().GetScheduler().Every(delay, interval, std::move(fn), kind, LifeToken()));
}

void Component::CancelInvoke(const std::string& name) {
    auto it = invokes.find(name);
    if (it == invokes.end()) return;
    for (auto& handle : it->second) handle.Cancel();
    invokes.erase(it);
}

void Component::CancelInvoke() {
    for (auto& [name, list] : invokes)
        for (auto& handle : list) handle.Cancel();
    invokes.clear();
}

bool Component::IsInvoking(const std::string& name) const {
    auto it = invokes.find(name);
    if (it == invokes.end()) return false;
    // The list may still hold finished handles, since they are pruned only when a call is added,
    // so each one is asked.
    return std::any_of(it->second.begin(), it->second.end(), [](const ScheduleHandle& h) { return h.IsActive(); });
}

} // namespace engine
