#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Button;
}

class UIGreyscale;

// On a button that pays with a rewarded ad: while no rewarded ad is ready the
// button does not take taps and its visuals are greyed out. It looks again
// each time a rewarded ad finishes loading and whenever it is shown.
class AdButtonHelper : public engine::Component {
public:
    bool applyButtonInteractable = true;
    std::vector<engine::Weak<UIGreyscale>> visualObjectsEffected;

    void UpdateAdAvailableStatus();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Button> button;
    engine::Event<>::Id listener = 0;
};
