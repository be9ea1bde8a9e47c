#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "shell/audio/ButtonBinding.h"

namespace Corvend {

// Press animation and feedback on any button. It does not ask the touch gate.
class ButtonAnimation : public engine::Component {
public:
    static constexpr const char* PressTrigger = "Press";

    bool doAnimate = true;

    void OnPressed();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Weak<engine::Button> button;
    ButtonBinding click;
};

} // namespace Corvend
