#pragma once

#if TILVARO_DEVELOPER

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "screens/developer/HiddenTrigger.h"
#include "shell/audio/ButtonBinding.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

// A hidden multi-tap trigger (see HiddenTrigger). It works only while the
// remote flag `enableCheatButton` is set, and binds its button only when the
// flag is set when it starts.
class HiddenButton : public engine::Component {
public:
    int tapsToActive = 5;
    float resetTime = 2.0f;
    bool resetTapsAfterActive = true;
    std::vector<std::function<void()>> buttonEvent;
    // Its own object's button unless set.
    engine::Weak<engine::Button> button;

    void OnTap();
    void ResetTaps();
    int currentTaps() const { return trigger.currentTaps; }

protected:
    void Start() override;
    // Whether taps count now; the original trigger counts them always.
    virtual bool IsAllowed() const;

private:
    void SyncTrigger();

    HiddenTrigger trigger;
    Corvend::ButtonBinding click;
};

#endif
