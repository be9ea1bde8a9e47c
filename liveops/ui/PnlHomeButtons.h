#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace InGameEvents {
class KinoaInAppMessageEventData;
}

class InGameEventMenuButton;

// The home screen's row of live LiveOps events: one button per event, in the
// order the events arrived, following the events manager's activations and
// deactivations while the screen is up. Buttons are hidden, never removed,
// and serve their event id again when it comes back.
class PnlHomeButtons : public engine::Component {
public:
    std::string ScreenId;
    std::string _btnInGameEventPrefab;
    engine::Weak<engine::GameObject> _eventButtonContainer;

    void UpdateEventButtons();
    void OnNewEventActivated(const std::shared_ptr<InGameEvents::KinoaInAppMessageEventData>& event);
    void OnEventDeactivated(const std::shared_ptr<InGameEvents::KinoaInAppMessageEventData>& event);
    const std::vector<engine::Weak<InGameEventMenuButton>>& Buttons() const { return _eventButtons; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    InGameEventMenuButton* ButtonFor(const std::string& eventId, bool create);

    std::vector<engine::Weak<InGameEventMenuButton>> _eventButtons;
    uint64_t activated = 0;
    uint64_t deactivated = 0;
};
