#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class ButtonNoAds;
class ButtonShop;
class ButtonShopDiscount;
class UIManager;
class UIShop;
class UISubscription;

// Builds the shop screens into a scene (closed, listed with its UIManager)
// and the home screen's shop buttons, in canvas reference units (1080 x 1920;
// positions are offsets of a centre from the parent's centre). The offers'
// sizes follow the design data when it is loaded.
class ShopScreensBuilder {
public:
    // The shop's offers, top to bottom, after the subscription offer.
    static const std::vector<std::string>& ShopItemIds();

    struct Parts {
        UIShop* Shop = nullptr;
        UISubscription* Subscription = nullptr;
    };
    static Parts AddAll(UIManager& manager, engine::GameObject& popups);
    static UIShop& BuildShop(engine::GameObject& parent);
    static UISubscription& BuildSubscription(engine::GameObject& parent);

    static ButtonShop& BuildShopButton(engine::GameObject& parent, engine::Vector2 centre);
    static ButtonNoAds& BuildNoAdsButton(engine::GameObject& parent, engine::Vector2 centre);
    static ButtonShopDiscount& BuildShopDiscountButton(engine::GameObject& parent, engine::Vector2 centre);
    // Makes a button that pays with a rewarded ad follow ad readiness: greyed
    // and not clickable while no rewarded ad is ready.
    static void MarkAdButton(engine::GameObject& button);
};
