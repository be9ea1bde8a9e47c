#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/audio/ButtonBinding.h"

namespace Corvend {

// The sound switch. It toggles before the click sound, so the click is heard
// only when sound was just switched on.
class SoundButton : public engine::Component {
public:
    engine::Weak<engine::Button> TargetButton;
    engine::Weak<engine::GameObject> pnlSoundOn;
    engine::Weak<engine::GameObject> pnlSoundOff;

    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);

    ButtonBinding click;
    engine::Event<bool>::Id listener = 0;
};

} // namespace Corvend
