#pragma once

#include "engine/core/Object.h"
#include "engine/schedule/Routine.h"
#include "engine/scene/Component.h"
#include "offers/AffiliateLinkIntegration.h"

#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

// A partner's button on the home screen. It shows nothing until the identity
// ids are in; then it stays only for an enabled, unclaimed partner with a
// usable link at the player's level, and makes the automatic attempt to open
// the partner's popup. Partners derive through UIButtonShowPartnerPopup.
class UIButtonShowAffiliateLinkPopup : public engine::Component {
public:
    engine::Weak<engine::Button> _btn;
    engine::Weak<engine::GameObject> _visual;

    // Deactivates the button's whole object.
    virtual void Hide();
    virtual void OnBtnClicked() {}
    virtual bool HasClaimedRewards() const { return false; }
    virtual void TryShowPopup() {}

    AffiliateLinkIntegration<>* Integration() const { return _integration; }
    std::string IntegrationId() const { return _integration != nullptr ? _integration->GetIntegrationId() : std::string(); }

protected:
    void Start() override;

    AffiliateLinkIntegration<>* _integration = nullptr;

private:
    engine::Routine WaitAndShow();
};
