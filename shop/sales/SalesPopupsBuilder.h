#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}

class StarterPackPopup;
class UIButtonJumpLevels;
class UIHalloweenPopup;
class UIManager;
class UIPopupCoupon;
class UIPopupShopItem;
class VIPOfferPopup;

// Builds the sales popups into a scene (closed, listed with its UIManager):
// the single-offer popups, the coupon gift, the seasonal popup, the starter
// pack and the VIP offer; and the journey screen's jump-levels button. In
// canvas reference units (1080 x 1920), centres as offsets from the parent's.
class SalesPopupsBuilder {
public:
    static void AddAll(UIManager& manager, engine::GameObject& popups);

    template <class T>
    static T& BuildShopItemPopup(engine::GameObject& parent, const std::string& name, bool largePicture,
                                 bool amountBadge);
    static UIPopupCoupon& BuildCoupon(engine::GameObject& parent);
    static UIHalloweenPopup& BuildHalloween(engine::GameObject& parent);
    static StarterPackPopup& BuildStarterPack(engine::GameObject& parent);
    static VIPOfferPopup& BuildVIPOffer(engine::GameObject& parent);
    // Built hidden; it shows itself where the offer stands.
    static UIButtonJumpLevels& BuildJumpLevelsButton(engine::GameObject& parent, engine::Vector2 centre);
};
