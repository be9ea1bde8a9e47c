#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The badge of an empty booster: the rewarded-ad sign, or the ticket sign with
// the player's ticket count once the player holds tickets.
class UIAdsButton : public engine::Component {
public:
    engine::Weak<engine::GameObject> pnlAds;
    engine::Weak<engine::GameObject> pnlSkipTicket;
    engine::Weak<engine::Text> txtTicketCount;

    void UpdateUI();

protected:
    // Refreshed whenever it shows and, while shown, whenever the ticket count changes.
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t ticketsListener = 0;
};
