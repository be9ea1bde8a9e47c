#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"
#include "shell/audio/ButtonBinding.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The home screen's starter-pack entry: shown only while the pack is on offer
// and not bought, with the time left on the offer.
class ButtonStarterPack : public engine::Component {
public:
    static constexpr const char* CountdownRoutineName = "StarterPackCountdown";

    ButtonStarterPack();
    ~ButtonStarterPack() override;

    engine::Weak<engine::Button> button;
    engine::Weak<engine::Text> txtCountdown;

    // Shows or hides the button by the offer and restarts its countdown.
    void CheckActive();
    static bool IsOnOffer();
    // The click: the tap reported, then the popup on top.
    void ShowStarterPackPopup();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CountdownRoutine();
    Corvend::ButtonBinding click;
    engine::Event<>::Id offerChanged = 0;
};
