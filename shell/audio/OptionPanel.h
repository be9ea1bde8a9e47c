#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Corvend {

// The options strip of the home screen; its theme button shows only with themes on.
class OptionPanel : public engine::Component {
public:
    engine::Weak<engine::GameObject> themeSettingButton;

    void OnSettingsButtonPressed();

protected:
    void Start() override;
};

} // namespace Corvend
