/*
 * Fills one shop offer from its design item and starts its purchase. UpdateUI finds the item on
 * the first successful call, decides whether the given coupon applies, and passes the result to
 * the badge, description and amount helpers before it settles the price and the owned state. The
 * coupon it accepts is kept in activeCoupon, and OnBuy charges with that same coupon, so UpdateUI
 * has to run before a purchase can start. Listeners registered here hear only of purchases that
 * went through.
 */
#include "shop/ui/UIShopItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shop/IAPDataManager.h"
#include "shop/PurchaseHandler.h"
#include "shop/ShopItemOffer.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UICouponBonus.h"
#include "shop/ui/UIIapPriceTexts.h"



void UIShopItem::SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void UIShopItem::SetBuyShown(bool shown) {
    if (engine::Button* button = btnBuy.Get()) button->GetGameObject().SetActive(shown);
}

// Safe to call repeatedly: the coupon, buy button and owned panel are reset first, so a coupon
// from the previous call can't linger when this one brings null or a type the item refuses.
void UIShopItem::UpdateUI(const Design::Coupon* coupon) {
    activeCoupon.reset();
    SetBuyShown(true);
    SetShown(pnlPurchased, itemId == "no_ads" && IAPDataManager::IsDisableAds());

    // Only a found item is cached. A failed lookup leaves shopItem null, so the next UpdateUI
    // tries again.
    if (!shopItem) {
        Design::DesignData* design = Design::DesignData::Instance();
        if (Design::ShopItem* found = design != nullptr ? design->GetShopItemById(itemId) : nullptr)
            shopItem = ShopItemOffer::CopyOf(*found);
    }
    if (!shopItem) {
        engine::Log::Error("Not found ShopItemDesign with id: " + itemId);
        return;
    }
    const Design::ShopItem& item = *shopItem;

    // At most one of these becomes non-zero, because a coupon has a single type. A DiscountPrice
    // coupon of value 20 gives discount 20 and bonus 0.
    float discount = 0;
    float bonus = 0;
    if (coupon != nullptr && ShopItemOffer::Allows(item, *coupon)) {
        activeCoupon = *coupon;
        if (coupon->Type == Design::CouponType::DiscountPrice) discount = coupon->CouponValue;
        if (coupon->Type == Design::CouponType::IncreaseReward) bonus = coupon->CouponValue;
    }
    // Points into the member copy, not at the caller's coupon, and is null when the coupon was
    // refused. Everything below must use this and not the parameter.
    const Design::Coupon* applied = activeCoupon ? &*activeCoupon : nullptr;

    UpdateCouponBonuses(applied);
    const Design::ShopItem shown = ShopTexts::Localized(item);
    if (engine::Text* title = txtTitle.Get()) {
        title->SetText(shown.Title);
        title->SetUpperCase(true);
    }
    // The localized copy keeps the item's own mark style.
    std::shared_ptr<Design::ShopItem> texts = ShopItemOffer::CopyOf(item);
    // Only this copy is written, so the cached item keeps its designed texts and the next UpdateUI
    // localizes from them again.
    texts->Title = shown.Title;
    texts->Descriptions = shown.Descriptions;
    UpdateDescriptions(texts->GetAllDescriptions(bonus, StruckColor, BonusColor, BonusSizePercent));
    // Amounts show the designed rewards without the coupon. An IncreaseReward bonus appears in the
    // descriptions and badges instead.
    UpdateItemAmounts(item.ItemsReward);

    engine::Text* price = txtPrice.Get();
    // This text stays for any price that isn't IAP. For an IAP price it is replaced below by the
    // store's own text.
    if (price != nullptr) price->SetText(ShopItemOffer::WholePrice(discount, item.Price.Value));
    if (item.Price.Id != Design::PriceId::IAP) return;

    // A real-money price is the store's.
    const std::string discountProduct =
        applied != nullptr && applied->Type == Design::CouponType::DiscountPrice ? item.GetDiscountProductId(applied->Id)
                                                                                 : std::string();
    // The id is empty without a discount coupon, or when the item has no product for that coupon's
    // id. Only a real discount product shows two prices: its own, and the normal product's as the
    // full one.
    if (!discountProduct.empty()) {
        if (price != nullptr) price->SetText(UIIapPriceTexts::PriceOf(discountProduct));
        if (engine::Text* full = txtFullPrice.Get()) full->SetText(UIIapPriceTexts::PriceOf(item.AndroidProductId));
        SetShown(pnlFullPrice, true);
    } else {
        // Without a discount product for the coupon the normal product is what is bought.
        SetShown(pnlFullPrice, false);
        if (price != nullptr) price->SetText(UIIapPriceTexts::PriceOf(item.AndroidProductId));
    }
    // An item with a non-zero ProductType sells once: from the first recorded purchase the buy
    // button gives way to the owned panel. With ProductType 0 the button stays however often it
    // was bought.
    const bool kept = item.ProductType != 0;
    if (kept && TilvaroUserData::Instance().TrackingData.GetShopItemBoughtTimes(item.Id) > 0) {
        SetBuyShown(false);
        SetShown(pnlPurchased, true);
    }
    // Nothing is for sale once owned, so no price is struck either.
    if (const engine::GameObject* owned = pnlPurchased.Get(); owned != nullptr && owned->ActiveSelf())
        SetShown(pnlFullPrice, false);
}

// Badges are handed out from the front, and whatever is left over gets hidden. With three badges
// and two consumable rewards, badges 0 and 1 are filled, next ends at 2 and badge 2 is hidden. A
// null coupon fills none, so all of them are hidden.
void UIShopItem::UpdateCouponBonuses(const Design::Coupon* coupon) {
    size_t next = 0;
    // Takes the next live badge, skipping destroyed ones, and returns false once none is left,
    // which ends the reward loop early.
    auto fill = [this, &next, coupon](const Design::Item& item) {
        while (next < couponBonuses.size() && couponBonuses[next].Get() == nullptr) ++next;
        if (next >= couponBonuses.size()) return false;
        UICouponBonus& badge = *couponBonuses[next++].Get();
        badge.UpdateUI(coupon, item);
        badge.GetGameObject().SetActive(true);
        return true;
    };
    if (coupon != nullptr && shopItem) {
        if (coupon->Type == Design::CouponType::IncreaseReward) {
            for (const Design::Item& reward : shopItem->ItemsReward)
                if (Design::ItemIdUtils::IsConsumable(reward.Id) && !fill(reward)) break;
        } else if (coupon->Type == Design::CouponType::DiscountPrice) {
            // A price discount concerns the whole offer, so it takes a single badge, fed with a
            // made-up item that carries the percentage as its amount.
            fill({Design::ItemId::DiscountPrice, UICouponBonus::Percentage(coupon->CouponValue)});
        }
    }
    for (size_t i = next; i < couponBonuses.size(); ++i)
        if (UICouponBonus* badge = couponBonuses[i].Get()) badge->GetGameObject().SetActive(false);
}

void UIShopItem::UpdateDescriptions(const std::vector<std::string>& descriptions) {
    // An empty list leaves the texts as they were.
    if (descriptions.empty()) return;
    std::string joined;
    // The separator goes before each entry but the first: "A" and "B" become "A<br>B".
    for (size_t i = 0; i < descriptions.size(); ++i) joined += (i > 0 ? "<br>" : "") + descriptions[i];
    for (size_t i = 0; i < txtDescriptions.size(); ++i) {
        engine::Text* text = txtDescriptions[i].Get();
        if (text == nullptr) continue;
        // The first text carries all the lines, and the other slots are switched off so nothing
        // shows twice.
        if (i == 0) text->SetText(joined);
        text->GetGameObject().SetActive(i == 0);
    }
}

// Texts and rewards are paired by index. Surplus texts are hidden, and rewards beyond the last
// text aren't shown. An amount of 5 reads "x<size=135%>5</size>", which enlarges the number but
// not the "x".
void UIShopItem::UpdateItemAmounts(const std::vector<Design::Item>& rewards) {
    for (size_t i = 0; i < txtAmounts.size(); ++i) {
        engine::Text* text = txtAmounts[i].Get();
        if (text == nullptr) continue;
        if (i >= rewards.size()) {
            text->GetGameObject().SetActive(false);
            continue;
        }
        text->SetText("x<size=135%>" + std::to_string(rewards[i].Amount) + "</size>");
        text->GetGameObject().SetActive(true);
    }
}

void UIShopItem::OnBuy() {
    if (!shopItem) {
        engine::Log::Error("Not found ShopItemDesign with id: " + itemId);
        return;
    }
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    const int level = TilvaroUserData::Instance().SecuredData.JourneyLevel;
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnTapBuyIap(itemId, level);
    // The purchase may finish after this offer is destroyed, so the callback holds a weak
    // reference and checks it before raising the event.
    engine::Weak<UIShopItem> self = this;
    PurchaseHandler::PurchaseItem(*shopItem, "shop", activeCoupon ? &*activeCoupon : nullptr, [self](bool bought) {
        if (!bought) return;
        if (UIShopItem* offer = self.Get()) offer->onBoughtSuccessful.Invoke();
    });
}

engine::Event<>::Id UIShopItem::RegisterOnBoughtSuccessful(std::function<void()> callback) {
    return onBoughtSuccessful.Add(std::move(callback));
}

void UIShopItem::UnregisterOnBoughtSuccessful(engine::Event<>::Id id) { onBoughtSuccessful.Remove(id); }
