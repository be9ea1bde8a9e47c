#pragma once

#include "engine/core/Object.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// A popup that sells one shop item outside the shop, with the player's shop
// coupon applied where the item allows it. It keeps its data and item
// between shows; a show without data offers what the last one did.
class UIPopupShopItem : public UIGroup {
public:
    static constexpr const char* StruckColor = "#C5814F";
    static constexpr const char* BonusColor = "#417ED1";
    static constexpr float BonusSizePercent = 130;
    static constexpr const char* PurchasePlace = "offer_popup";

    struct Data : UIGroupData {
        std::string ShopItemId;
        // Hides every amount (the ad-removal offer's only reward has none worth showing).
        bool HideItemAmount = false;
    };

    // Optional in a layout: title, price and item image.
    engine::Weak<engine::Text> txtTitle;
    std::vector<engine::Weak<engine::Text>> txtDescriptions;
    std::vector<engine::Weak<engine::Text>> txtAmounts;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Text> txtFullPrice;
    engine::Weak<engine::GameObject> pnlFullPrice;
    engine::Weak<engine::GameObject> pnlCoupon;
    engine::Weak<engine::Image> imgCoupon;
    engine::Weak<engine::Image> imgItem;
    engine::Weak<engine::Button> btnBuy;

    const std::shared_ptr<Data>& CachedData() const { return cachedData; }
    const Design::ShopItem* ShopItem() const { return shopItem.get(); }
    const std::optional<Design::Coupon>& ActiveCoupon() const { return activeCoupon; }

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    using UIGroup::UpdateUI;
    void UpdateUI();
    // Takes the data of a show; the variants fix the item they offer here.
    virtual void UpdateCacheData(std::shared_ptr<UIGroupData> data);
    void UpdateDescriptions(const std::vector<std::string>& descriptions);
    void UpdateItemAmounts(const std::vector<Design::Item>& rewards);
    void OnClickBuy();

protected:
    // The given data (or new data) made to offer `shopItemId`.
    void CacheWithFixedItem(std::shared_ptr<UIGroupData> data, const char* shopItemId);

    std::shared_ptr<Data> cachedData;

private:
    std::shared_ptr<Design::ShopItem> shopItem;
    std::optional<Design::Coupon> activeCoupon;
};
