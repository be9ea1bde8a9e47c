/*
 * Decides whether a booster has a bundle to offer, fills in its price, amount and picture, and
 * starts the purchase. Show resolves the booster to a shop item and the player's coupon and keeps
 * both in `shopItem` and `activeCoupon`, which OnBuy reads, so Show has to come first. The
 * purchase runs through BoosterUIHooks, and its success returns as OnBuySuccessful.
 */
#include "play/boosterui/UIButtonByBooster.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/design/CouponData.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/RemoteShopItem.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/boosterui/BoosterPopupNames.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "shell/localization/LocalizationExtentions.h"

#include <string>

namespace {

// Copying through the base type would slice a RemoteShopItem down to a plain ShopItem, so the
// derived type is tested first.
std::shared_ptr<const Design::ShopItem> Copy(const Design::ShopItem& item) {
    if (const auto* remote = dynamic_cast<const Design::RemoteShopItem*>(&item))
        return std::make_shared<Design::RemoteShopItem>(*remote);
    return std::make_shared<Design::ShopItem>(item);
}

// The first owned shop coupon, as the catalogue describes it.
std::optional<Design::Coupon> OwnedShopCoupon(const Design::DesignData& design) {
    if (!design.CouponData) return std::nullopt;
    for (const CouponData& owned : TilvaroUserData::Instance().Coupons) {
        if (owned.PlaceApply != Design::PlaceId::Shop) continue;
        const Design::Coupon* coupon = design.CouponData->GetCouponById(owned.CouponId);
        // The search ends at the first shop coupon even if the catalogue does not know its id;
        // later coupons are not tried.
        return coupon ? std::optional<Design::Coupon>(*coupon) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool UIButtonByBooster::Show(SkillButtonID booster, const std::string& screen) {
    screenId = screen;
    boosterId = booster;
    // Cleared before the early returns so that a coupon from an earlier offer does not linger.
    activeCoupon.reset();

    const ShopData* entry = nullptr;
    for (const ShopData& data : shopData)
        if (data.BoosterId == booster) {
            entry = &data;
            break;
        }
    Design::DesignData* design = Design::DesignData::Instance();
    if (entry == nullptr || design == nullptr) return false;
    const Design::ShopItem* item = design->GetShopItemById(entry->ShopItemId);
    if (item == nullptr) return false;
    shopItem = Copy(*item);

    // Needed before the price and the amount are worked out, as a coupon can change either.
    activeCoupon = OwnedShopCoupon(*design);

    // A bundle that can be bought only once is not offered again.
    if (item->ProductType != 0 &&
        TilvaroUserData::Instance().TrackingData.GetShopItemBoughtTimes(item->Id) > 0)
        return false;

    // The store sells the discount product only when the item has one, so its price is the one shown.
    std::string productId = item->AndroidProductId;
    if (activeCoupon && activeCoupon->Type == Design::CouponType::DiscountPrice) {
        std::string discount = item->GetDiscountProductId(activeCoupon->Id);
        if (!discount.empty()) productId = std::move(discount);
    }
    // Without metadata the price is emptied, so the price of a previous offer does not stay on the
    // button.
    if (engine::Text* price = txtPrice.Get()) {
        auto metadata = BoosterUIHooks::CallGetProductMetadata(productId);
        price->SetText(metadata ? metadata->LocalizedPriceString : std::string());
    }

    if (!item->ItemsReward.empty()) {
        const int amount = item->ItemsReward.front().Amount;
        // The bonus is cut to a whole number, not rounded: 10 boosters with a bonus of 0.25 give
        // 2.5, counted as 2, so "X12" is shown. Only the item's first reward is considered.
        const int shown = amount + static_cast<int>(BonusPercent() * static_cast<float>(amount));
        if (engine::Text* text = txtAmount.Get()) text->SetText("X" + std::to_string(shown));
        if (engine::Text* text = txtTitle.Get())
            text->SetText(Corvend::LocalizationExtentions::TextOr("txtBundleBoosters", "{0} BOOSTERS", std::to_string(shown)));
    }

    for (const VisualData& visual : visualData)
        if (visual.BoosterId == booster) {
            if (engine::Image* image = icon.Get()) image->SetSprite(visual.Icon);
            break;
        }
    // Activation comes last, so each earlier `return false` leaves the object's visibility
    // untouched.
    GetGameObject().SetActive(true);
    return true;
}

void UIButtonByBooster::Hide() { GetGameObject().SetActive(false); }

bool UIButtonByBooster::IsShown() const { return GetGameObject().ActiveSelf(); }

// A coupon has a single type, so a bonus and a discount do not combine: DiscountPrice acts on the
// product id in Show, IncreaseReward on the amount.
float UIButtonByBooster::BonusPercent() const {
    if (activeCoupon && activeCoupon->Type == Design::CouponType::IncreaseReward) return activeCoupon->CouponValue;
    return 0;
}

void UIButtonByBooster::OnBuy() {
    if (!shopItem) {
        engine::Log::Error("ShopItem not found");
        return;
    }
    BoosterUIHooks::AnalyticsParameters tap;
    tap.emplace_back("screen", screenId);
    // Without a goal tracker the parameter is still sent, with an empty value, so the event keeps
    // the same keys.
    if (auto mode = BoosterPopupNames::TrackingGameMode()) tap.emplace_back("game_mode", *mode);
    else tap.emplace_back("game_mode", std::monostate{});
    BoosterUIHooks::CallLogEvent("bundle_button_tap_offer_pop_up", tap);
    BoosterUIHooks::CallOnTapBuyIap(shopItem->Id, TilvaroUserData::Instance().SecuredData.JourneyLevel);

    // Held for the purchase, which answers later; the offer may have been redrawn meanwhile.
    std::shared_ptr<const Design::ShopItem> buying = shopItem;
    // The hook receives a raw coupon pointer, so the copy lives in a shared pointer instead of on
    // this stack frame.
    auto coupon = activeCoupon ? std::make_shared<const Design::Coupon>(*activeCoupon) : nullptr;
    engine::Weak<UIButtonByBooster> self(this);
    // The callback does not use `buying` and `coupon`; capturing them keeps both alive as long as
    // the callback is. `self` is weak because the offer may be destroyed before the answer comes,
    // in which case no event is raised.
    BoosterUIHooks::CallPurchaseItem(*buying, PurchasePlace, coupon.get(), [self, buying, coupon](bool success) {
        if (!success) return;
        if (UIButtonByBooster* offer = self.Get()) offer->OnBuySuccessful.Invoke();
    });
}
