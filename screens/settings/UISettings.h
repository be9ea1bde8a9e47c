#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "shell/ui/UIGroup.h"

#include <string>

namespace engine {
class Text;
}

// The settings screen: version, sound/music/vibration switches, support and
// privacy links and the way to the language list.
class UISettings : public UIGroup {
public:
    static constexpr double LinkDelay = 0.2;

    engine::Weak<engine::Text> txtVersion;

    void OnCloseButtonPressed();
    void OnSupportButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnSelectLanguageButtonPressed();

protected:
    void Start() override;
};
