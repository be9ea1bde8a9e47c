#pragma once

#include "shell/ui/UIGroup.h"

// The pause screen: the run is paused while it is open.
class PauseGame : public UIGroup {
public:
    void OnResumeButtonPressed();
    void OnRestartButtonPressed();
    void OnHomeButtonPressed();
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
