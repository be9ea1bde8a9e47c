#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A store price, and with a discount product the full price struck beside it.
// Prices are the store's localized texts; a product the store does not offer
// shows an empty price.
class UIIapPriceTexts : public engine::Component {
public:
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtFullPrice;
    engine::Weak<engine::GameObject> pnlFullPrice;

    void SetProductId(const std::string& productId, const std::string& productIdDiscount = {});

    // The store's localized price of a product; empty when the store does not offer it.
    static std::string PriceOf(const std::string& productId);
};
