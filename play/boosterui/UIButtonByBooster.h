#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "foundation/SkillButtonID.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The bundle offer inside the get-booster popup: a shop item of several
// boosters, with the player's shop coupon applied to its price or amount.
class UIButtonByBooster : public engine::Component {
public:
    static constexpr const char* PurchasePlace = "offer_popup";

    struct VisualData {
        SkillButtonID BoosterId = SkillButtonID::UNDO;
        engine::Sprite Icon;
    };
    struct ShopData {
        SkillButtonID BoosterId = SkillButtonID::UNDO;
        std::string ShopItemId;
    };

    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtAmount;
    engine::Weak<engine::Button> btnBuy;
    std::vector<VisualData> visualData;
    std::vector<ShopData> shopData;

    // Raised when a purchase started here reports success.
    engine::Event<> OnBuySuccessful;

    std::string screenId;
    SkillButtonID boosterId = SkillButtonID::UNDO;
    // A copy of the catalogue entry on offer: the design data may replace its lists while the popup is open.
    std::shared_ptr<const Design::ShopItem> shopItem;
    std::optional<Design::Coupon> activeCoupon;

    // True when the offer is shown; false (offer left as it is) when there is nothing to offer.
    bool Show(SkillButtonID boosterId, const std::string& screenId);
    void Hide();
    void OnBuy();

    bool IsShown() const;
    // The bonus fraction of an IncreaseReward coupon; 0 otherwise.
    float BonusPercent() const;
};
