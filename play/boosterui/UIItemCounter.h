#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/ItemId.h"

namespace engine {
class Text;
}

// A small resource counter (coins or skip-ad tickets) shown inside popups.
class UIItemCounter : public engine::Component {
public:
    Design::ItemId itemId = Design::ItemId::SkipAdTicket;
    engine::Weak<engine::Text> txtAmount;

    // Coin and SkipAdTicket show the player's amount as "{0}"; any other id leaves the text alone.
    void UpdateUI();
};
