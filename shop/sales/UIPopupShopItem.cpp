/*
 * Shows a single shop item, with an owned coupon applied if one fits, and sells it. Each show
 * first clears the coupon, then caches its data through the overridable UpdateCacheData, copies
 * the item from the design data, picks the coupon, and fills the widgets before the popup opens.
 * Buying passes on that same item and coupon, so the purchase matches what was displayed.
 * Subclasses can pin the item with CacheWithFixedItem.
 */
#include "shop/sales/UIPopupShopItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shop/PurchaseHandler.h"
#include "shop/ShopItemOffer.h"
#include "shop/sales/SalesTexts.h"
#include "shop/ui/UIIapPriceTexts.h"


namespace {

void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Every text at or under the amount's object.
void SetAmountText(engine::Text& text, const std::string& value) {
    // Inactive texts are included, so one that is enabled later already has the right amount.
    for (engine::Text* nested : text.GetGameObject().GetComponentsInChildren<engine::Text>(engine::Inactive::Include))
        nested->SetText(value);
}

} // namespace

void UIPopupShopItem::UpdateCacheData(std::shared_ptr<UIGroupData> data) {
    if (auto given = std::dynamic_pointer_cast<Data>(data)) cachedData = std::move(given);
}

// Writes the id into the caller's own Data object, not a copy. Without usable data a fresh one is
// made, which also drops the settings of the previous show.
void UIPopupShopItem::CacheWithFixedItem(std::shared_ptr<UIGroupData> data, const char* shopItemId) {
    auto given = std::dynamic_pointer_cast<Data>(data);
    cachedData = given ? std::move(given) : std::make_shared<Data>();
    cachedData->ShopItemId = shopItemId;
}

void UIPopupShopItem::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    activeCoupon.reset();
    UpdateCacheData(std::move(data));
    Design::DesignData* design = Design::DesignData::Instance();
    if (cachedData && design != nullptr) {
        const Design::ShopItem* found = design->GetShopItemById(cachedData->ShopItemId);
        // An id the design data does not know clears the item, and UpdateUI then leaves the
        // widgets untouched.
        shopItem = found != nullptr ? ShopItemOffer::CopyOf(*found) : nullptr;
        if (shopItem) {
            for (const CouponData& owned : TilvaroUserData::Instance().Coupons) {
                if (owned.PlaceApply != Design::PlaceId::Shop) continue;
                const Design::Coupon* coupon = design->CouponData ? design->CouponData->GetCouponById(owned.CouponId) : nullptr;
                if (coupon != nullptr && ShopItemOffer::Allows(*shopItem, *coupon)) activeCoupon = *coupon;
                // The search ends at the first Shop coupon, whether or not it was accepted: if
                // that one does not fit the item, a later one is not tried.
                break;
            }
        }
    } else if (design == nullptr) {
        shopItem.reset();
    }
    if (cachedData && cachedData->ShopItemId == "score_madness")
        if (AnalyticController* analytics = AnalyticController::Instance())
            analytics->OnScoreMadnessBundleDisplayed(TilvaroUserData::Instance().SecuredData.JourneyLevel);
    UpdateUI();
    UIGroup::Show(nullptr, std::move(onCompleted));
}

void UIPopupShopItem::UpdateUI() {
    if (!shopItem) return;
    const Design::ShopItem& item = *shopItem;
    // At most one of these becomes non-zero, because a coupon has one type.
    float discount = 0;
    float bonus = 0;
    if (activeCoupon) {
        if (engine::Image* image = imgCoupon.Get()) image->SetSprite(engine::Sprite::Named(activeCoupon->Icon));
        if (activeCoupon->Type == Design::CouponType::DiscountPrice) discount = activeCoupon->CouponValue;
        if (activeCoupon->Type == Design::CouponType::IncreaseReward) bonus = activeCoupon->CouponValue;
    }
    SetShown(pnlCoupon, activeCoupon.has_value());

    // Translation writes into the item, so it works on a throwaway copy and shopItem keeps its
    // original texts.
    std::shared_ptr<Design::ShopItem> texts = ShopItemOffer::CopyOf(item);
    SalesTexts::LocalizePopup(*texts);
    if (engine::Text* title = txtTitle.Get()) title->SetText(texts->Title);
    UpdateDescriptions(texts->GetAllDescriptionsPopup(bonus, StruckColor, BonusColor, BonusSizePercent));
    UpdateItemAmounts(item.ItemsReward);

    if (engine::Text* price = txtPrice.Get()) {
        if (item.Price.Id != Design::PriceId::IAP) {
            price->SetText(ShopItemOffer::WholePrice(discount, item.Price.Value));
        } else {
            // A discount on a store purchase needs a product of its own. If the item has none for
            // this coupon, the id is empty and the normal price is shown without the full-price
            // panel.
            const std::string discountProduct =
                activeCoupon && activeCoupon->Type == Design::CouponType::DiscountPrice
                    ? item.GetDiscountProductId(activeCoupon->Id)
                    : std::string();
            if (!discountProduct.empty()) {
                price->SetText(UIIapPriceTexts::PriceOf(discountProduct));
                if (engine::Text* full = txtFullPrice.Get()) full->SetText(UIIapPriceTexts::PriceOf(item.AndroidProductId));
                SetShown(pnlFullPrice, true);
            } else {
                SetShown(pnlFullPrice, false);
                price->SetText(UIIapPriceTexts::PriceOf(item.AndroidProductId));
            }
        }
    }
    if (engine::Image* image = imgItem.Get(); image != nullptr && !item.Icon.empty())
        image->SetSprite(engine::Sprite::Named(item.Icon));
}

// Extra widgets are hidden and extra lines are dropped: two lines in three widgets hide the third.
void UIPopupShopItem::UpdateDescriptions(const std::vector<std::string>& descriptions) {
    for (size_t i = 0; i < txtDescriptions.size(); ++i) {
        engine::Text* text = txtDescriptions[i].Get();
        if (text == nullptr) continue;
        const bool shown = i < descriptions.size();
        if (shown) text->SetText(descriptions[i]);
        text->GetGameObject().SetActive(shown);
    }
}

void UIPopupShopItem::UpdateItemAmounts(const std::vector<Design::Item>& rewards) {
    const bool hidden = cachedData && cachedData->HideItemAmount;
    for (size_t i = 0; i < txtAmounts.size(); ++i) {
        engine::Text* text = txtAmounts[i].Get();
        if (text == nullptr) continue;
        const bool shown = !hidden && i < rewards.size();
        // Paired with the rewards by position; rich text draws the number at 135% of the size of
        // the x.
        if (shown) SetAmountText(*text, "x<size=135%>" + std::to_string(rewards[i].Amount) + "</size>");
        text->GetGameObject().SetActive(shown);
    }
}

void UIPopupShopItem::OnClickBuy() {
    if (!shopItem) {
        engine::Log::Error("Not found ShopItemDesign with id: " + (cachedData ? cachedData->ShopItemId : std::string()));
        return;
    }
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnTapBuyIap(shopItem->Id, TilvaroUserData::Instance().SecuredData.JourneyLevel);
    // Held weakly because the purchase can outlast the popup; after a failure it stays open for
    // another try.
    engine::Weak<UIPopupShopItem> self = this;
    PurchaseHandler::PurchaseItem(*shopItem, PurchasePlace, activeCoupon ? &*activeCoupon : nullptr, [self](bool bought) {
        if (!bought) return;
        if (UIPopupShopItem* popup = self.Get()) popup->Hide();
    });
}
