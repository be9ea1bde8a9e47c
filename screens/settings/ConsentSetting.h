#pragma once

#include "shell/ui/UIGroup.h"

// The consent screen: a privacy-policy link and two ways to go on; nothing
// the player chooses here is stored.
class ConsentSetting : public UIGroup {
public:
    static constexpr const char* ConsentRequiredKey = "ConsentRequired";
    static constexpr double LinkDelay = 0.2;

    void OnPrivacyPolicyButtonPressed();
    void OnContinueButtonPressed();
    void OnNotNowButtonPressed();

protected:
    void Awake() override;
};
