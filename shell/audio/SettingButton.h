#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "shell/audio/ButtonBinding.h"

namespace Corvend {

// Opens the settings screen over the current one.
class SettingButton : public engine::Component {
public:
    engine::Weak<engine::Button> TargetButton;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding click;
};

} // namespace Corvend
