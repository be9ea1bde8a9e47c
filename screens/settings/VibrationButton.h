#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "shell/audio/ButtonBinding.h"

// The settings screen's vibration switch, alike to the music switch: its
// picture follows the profile, a click plays the feedback and toggles.
class VibrationButton : public engine::Component {
public:
    engine::Weak<engine::Button> TargetButton;
    engine::Sprite vibrationOnSprite;
    engine::Sprite vibrationOffSprite;

    void OnClick();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool on);

    Corvend::ButtonBinding click;
    engine::Event<bool>::Id listener = 0;
};
