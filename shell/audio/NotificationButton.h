#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "shell/audio/ButtonBinding.h"

namespace Corvend {

// The notification switch: its picture follows the profile, a click toggles it.
class NotificationButton : public engine::Component {
public:
    engine::Weak<engine::Button> TargetButton;
    engine::Sprite notificationOnSprite;
    engine::Sprite notificationOffSprite;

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
