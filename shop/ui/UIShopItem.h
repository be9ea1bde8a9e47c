#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class UICouponBonus;

// One offer of the shop, bound to a shop item id when it is built. It shows
// the item (title, descriptions, amounts, price) as the given coupon changes
// it, and buys it through the purchase flow with that coupon.
class UIShopItem : public engine::Component {
public:
    static constexpr const char* StruckColor = "#FF3838";
    static constexpr const char* BonusColor = "#00A349";
    static constexpr float BonusSizePercent = 100;

    std::string itemId;
    engine::Weak<engine::Text> txtTitle;
    std::vector<engine::Weak<engine::Text>> txtDescriptions;
    std::vector<engine::Weak<engine::Text>> txtAmounts;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtFullPrice;
    engine::Weak<engine::GameObject> pnlFullPrice;
    engine::Weak<engine::GameObject> pnlPurchased;
    engine::Weak<engine::Button> btnBuy;
    std::vector<engine::Weak<UICouponBonus>> couponBonuses;

    const std::string& Id() const { return itemId; }
    // The item found by the last UpdateUI; none before it or when the design data lacks it.
    const Design::ShopItem* ShopItem() const { return shopItem.get(); }
    const std::optional<Design::Coupon>& ActiveCoupon() const { return activeCoupon; }

    // `coupon` may be null; it applies when the item allows its type.
    virtual void UpdateUI(const Design::Coupon* coupon);
    void OnBuy();

    engine::Event<>::Id RegisterOnBoughtSuccessful(std::function<void()> callback);
    void UnregisterOnBoughtSuccessful(engine::Event<>::Id id);

    void UpdateCouponBonuses(const Design::Coupon* coupon);
    void UpdateDescriptions(const std::vector<std::string>& descriptions);
    void UpdateItemAmounts(const std::vector<Design::Item>& rewards);

protected:
    static void SetShown(const engine::Weak<engine::GameObject>& object, bool shown);
    void SetBuyShown(bool shown);

private:
    // Looked up once; a copy that keeps a LiveOps item's own marks.
    std::shared_ptr<Design::ShopItem> shopItem;
    std::optional<Design::Coupon> activeCoupon;
    engine::Event<> onBoughtSuccessful;
};
