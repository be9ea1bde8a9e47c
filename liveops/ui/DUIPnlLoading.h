#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <functional>

namespace engine {
class Button;
}

// What an event popup shows while its pictures download: a spinner, and after
// a short delay a close button, so a slow download never traps the player.
class DUIPnlLoading : public engine::Component {
public:
    engine::Weak<engine::Button> _btnClose;
    float _delayBeforeCloseable = 2;

    void Show(std::function<void()> onBtnCloseClicked);
    void Hide();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine CloseableAfterDelay();
    void OnCloseClicked();

    std::function<void()> _onClose;
    engine::RoutineHandle _handle;
};
