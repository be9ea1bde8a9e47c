/*
 * Runs a shared touch gate: a flag plus the event system's enabled state, changed together.
 * canInput grants a tap and can close the gate at once, while CloseFor shuts it and starts a
 * routine that opens it after the delay.
 */
#include "shell/input/InputManager.h"

#include "engine/schedule/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Corvend {

namespace {

constexpr const char* ReenableRoutine = "EnableTouchAfterDelay";

} // namespace

void InputManager::Awake() {
    Singleton<InputManager>::Awake();
    if (IsDestroying() || GetGameObject().IsDestroying()) return;
    // Navigation closes the gate just before a load; the re-enable must outlive the scene.
    GetRuntime().Scenes().KeepAcrossLoads(GetGameObject());
}

// Returns the state from before closing, so the caller that shuts the gate still gets true; a
// refused call does not extend the wait.
bool InputManager::canInput(float delay, bool disableOnAvailable) {
    const bool available = isTouchAvailable;
    if (available && disableOnAvailable) CloseFor(delay);
    return available;
}

void InputManager::DisableTouchForDelay(float delay) { CloseFor(delay); }

void InputManager::DisableTouch() {
    isTouchAvailable = false;
    if (engine::EventSystem* system = GetEventSystem()) system->SetEnabled(false);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    if (engine::EventSystem* system = GetEventSystem()) system->SetEnabled(true);
}

engine::EventSystem* InputManager::GetEventSystem() {
    engine::EventSystem* cached = eventSystem.Get();
    if (cached != nullptr && !cached->IsDestroying()) return cached;
    eventSystem.Reset();
    engine::EventSystem* found = GetRuntime().FindObjectOfType<engine::EventSystem>();
    if (found != nullptr) eventSystem = found;
    return found;
}

void InputManager::CloseFor(float delay) {
    DisableTouch();
    // Without the stop, a close at 0 s and another at 0.1 s, both for 0.25 s, would reopen at 0.25
    // s instead of 0.35 s.
    StopRoutine(ReenableRoutine);
    // The lambda takes its values as parameters, which the coroutine frame copies; captures would
    // die with the temporary closure.
    StartRoutine(ReenableRoutine, [](InputManager* self, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        self->EnableTouch();
    }(this, delay));
}

} // namespace Corvend
