#pragma once

#include "engine/core/Object.h"
#include "engine/input/EventSystem.h"
#include "foundation/core/Corvend/Singleton.h"

namespace Corvend {

// The touch gate every button handler asks first. A granted tap closes UI
// input for a moment, so no button reacts to a double tap. The manager lives
// across scene loads because the re-enable often runs in the next scene.
class InputManager : public Singleton<InputManager> {
public:
    static inline bool isTouchAvailable = true;

    bool canInput(float delay, bool disableOnAvailable);
    void DisableTouchForDelay(float delay);
    void DisableTouch();
    void EnableTouch();
    engine::EventSystem* GetEventSystem();

protected:
    void Awake() override;

private:
    void CloseFor(float delay);

    engine::Weak<engine::EventSystem> eventSystem;
};

} // namespace Corvend
