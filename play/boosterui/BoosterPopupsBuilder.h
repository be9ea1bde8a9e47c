#pragma once

#include "engine/core/Math.h"
#include "foundation/ItemId.h"
#include "play/boosterui/UIButtonByBooster.h"
#include "play/boosterui/UIGameplaySkillButtonsContainer.h"

#include <vector>

namespace engine {
class GameObject;
}

class UIAdsButton;
class UIBoosterItem;
class UIGetBooster;
class UIGetMoreSkipAdTickets;
class UIItemCounter;
class UIManager;

// Lays the booster popups and their widgets out in code, in canvas reference
// units (1080 x 1920), as the scene would carry them. Popups are built closed.
class BoosterPopupsBuilder {
public:
    // The get-booster popup and the more-tickets popup under `parent`, listed with
    // the manager in that order (the more-tickets popup opens over the other).
    // Call before the manager wakes.
    static void AddAll(UIManager& manager, engine::GameObject& parent);

    static UIGetBooster& BuildGetBooster(engine::GameObject& parent);
    static UIGetMoreSkipAdTickets& BuildGetMoreSkipAdTickets(engine::GameObject& parent);

    // The badge of an empty booster button: the ad sign or the ticket sign with the count.
    static UIAdsButton& BuildAdsBadge(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 offset);
    // A dark pill with the item's picture and amount.
    static UIItemCounter& BuildItemCounter(engine::GameObject& parent, Design::ItemId itemId, engine::Vector2 offset);
    // A booster picture with its localized name below, knowing all five boosters.
    static UIBoosterItem& BuildBoosterItem(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 offset);

    // Which shop item is the bundle of which booster, and the bundle's picture.
    static std::vector<UIButtonByBooster::ShopData> BundleShopData();
    static std::vector<UIButtonByBooster::VisualData> BundleVisualData();
};
