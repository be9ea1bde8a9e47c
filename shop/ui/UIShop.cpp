/*
 * Runs the shop screen from opening to closing. Show stores the opener's data, refreshes the
 * offers with the coupon that applies, then scrolls to a requested offer. Purchases reported by
 * the offers run the same refresh again. Hide may put an interstitial ad before the actual
 * closing, which Close does along with the opener's callback.
 */
#include "shop/ui/UIShop.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "shell/ui/UIManager.h"
#include "play/boosterui/UIItemCounter.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/ui/UIShopItem.h"
#include "shop/ui/UIShopItemSubscription.h"

#include <typeindex>

namespace {

// Without a live config controller this counts as false.
bool AppleReviewBuild() {
    auto found = SceneObjects::FindLive<GameConfigController>();
    return !found.empty() && found.front()->enableAppleIAPReview;
}

} // namespace

void UIShop::Awake() {
    UIGroup::Awake();
    // The offers hold this callback, so it keeps only a weak reference and does nothing once the
    // shop is gone.
    engine::Weak<UIShop> self = this;
    auto refresh = [self] {
        if (UIShop* shop = self.Get()) shop->OnBoughtItemSuccessful();
    };
    for (const auto& weak : shopItems)
        if (UIShopItem* offer = weak.Get()) listening.push_back({offer, {}, offer->RegisterOnBoughtSuccessful(refresh)});
    for (const auto& weak : subscriptionItems)
        if (UIShopItemSubscription* offer = weak.Get())
            listening.push_back({{}, offer, offer->RegisterOnBoughtSuccessful(refresh)});
}

void UIShop::OnDestroy() {
    // Each entry has just one of its two references set, so only the matching branch unregisters
    // the id.
    for (const Listening& entry : listening) {
        if (UIShopItem* offer = entry.Offer.Get()) offer->UnregisterOnBoughtSuccessful(entry.Id);
        if (UIShopItemSubscription* offer = entry.Subscription.Get()) offer->UnregisterOnBoughtSuccessful(entry.Id);
    }
    listening.clear();
    UIGroup::OnDestroy();
}

bool UIShop::Open(std::shared_ptr<Data> data) {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr && ui->ShowUIGroupOverlay(std::type_index(typeid(UIShop)), std::move(data));
}

void UIShop::Show(std::shared_ptr<UIGroupData> shownWith, std::function<void()> onCompleted) {
    // Data of another type, or none, leaves the data of the previous showing in place.
    if (auto own = std::dynamic_pointer_cast<Data>(shownWith)) data = own;
    closing = false;
    UpdateUI();
    UIGroup::Show(std::move(shownWith), std::move(onCompleted));
    // Comes after the base Show because FocusToItem accepts only offers that are active in the
    // hierarchy.
    FocusToItem(data ? data->FocusItemId : std::string());
}

void UIShop::UpdateUI() {
    // A coupon named by the opener wins; otherwise the first owned coupon meant for the shop is
    // used.
    std::string couponId = data ? data->CouponId : std::string();
    if (couponId.empty())
        for (const CouponData& owned : TilvaroUserData::Instance().Coupons)
            if (owned.PlaceApply == Design::PlaceId::Shop) {
                couponId = owned.CouponId;
                break;
            }
    // Cleared first, so a coupon that was used up or is not in the design data stops applying.
    activeCoupon.reset();
    Design::DesignData* design = Design::DesignData::Instance();
    if (!couponId.empty() && design != nullptr && design->CouponData)
        if (const Design::Coupon* coupon = design->CouponData->GetCouponById(couponId)) activeCoupon = *coupon;
    // Points into activeCoupon, which the next refresh resets, so it must not be kept beyond that.
    const Design::Coupon* applied = activeCoupon ? &*activeCoupon : nullptr;

    for (const auto& counter : itemCounters)
        if (UIItemCounter* c = counter.Get()) c->UpdateUI();
    for (const auto& offer : shopItems)
        if (UIShopItem* o = offer.Get()) o->UpdateUI(applied);
    for (const auto& offer : subscriptionItems)
        if (UIShopItemSubscription* o = offer.Get()) o->UpdateUI();

    if (engine::GameObject* panel = pnlCoupon.Get()) panel->SetActive(applied != nullptr);
    if (applied != nullptr)
        if (engine::Image* image = imgCoupon.Get()) image->SetSprite(engine::Sprite::Named(applied->Icon));
}

void UIShop::FocusToItem(const std::string& itemId) {
    if (itemId.empty()) return;
    engine::ScrollView* scroll = scrollRect.Get();
    if (scroll == nullptr) return;
    UIShopItem* target = nullptr;
    for (const auto& weak : shopItems)
        if (UIShopItem* offer = weak.Get(); offer && offer->Id() == itemId && offer->GetGameObject().ActiveInHierarchy()) {
            target = offer;
            break;
        }
    engine::GameObject* content = scroll->Content.Get();
    if (target == nullptr || content == nullptr) return;
    engine::GameObject* viewport = scroll->Viewport.Get() ? scroll->Viewport.Get() : &scroll->GetGameObject();
    // The distance that brings the offer to the viewport's position: with the viewport at y 900
    // and the offer at 300, the content moves by +600.
    const float delta = viewport->GetTransform().Position().y - target->GetTransform().Position().y;
    // The move is relative, so a focus still running would add its own distance to the new one.
    focus.Kill();
    engine::Weak<engine::ScrollView> weakScroll = scroll;
    focus = engine::Tweens::Move(*content, {0, delta, 0}, FocusDuration)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetDelay(FocusDelay)
                .SetUpdate(engine::TimeKind::Unscaled);
    // The callback keeps its own handle, so it ends this tween and not a later one stored in
    // focus.
    engine::Tween running = focus;
    focus.OnUpdate([weakScroll, running]() mutable {
        engine::ScrollView* view = weakScroll.Get();
        if (view == nullptr) return;
        const float position = view->VerticalNormalizedPosition();
        // At either end of the list there is nothing more to scroll.
        if (position >= 1 || position <= 0) running.Kill();
    });
}

bool UIShop::IsFocusing() const { return focus.IsActive(); }

void UIShop::OnBoughtItemSuccessful() { UpdateUI(); }

void UIShop::Hide() {
    // While an ad is pending, further Hide calls are ignored, so neither a second ad nor an early
    // close can happen.
    if (!IsOpen() || closing) return;
    const bool withAd = data && data->ShowIntersAdOnHide && !IAPDataManager::IsDisableAds() && !AppleReviewBuild();
    if (!withAd) {
        Close();
        return;
    }
    // Set before the ad is requested, since Close clears it and may run as soon as the callback
    // fires.
    closing = true;
    engine::Weak<UIShop> self = this;
    Darvost::Services::AppLovinManager::ShowInterstitialAd([self] {
        if (UIShop* shop = self.Get()) shop->Close();
    });
}

void UIShop::Close() {
    closing = false;
    focus.Kill();
    UIGroup::Hide();
    // The callback is taken out of the data before it runs, so it fires once even if it shows the
    // shop again or the data is reused. It runs last, after the base Hide.
    std::function<void()> onHide = data ? std::move(data->OnHide) : nullptr;
    if (data) data->OnHide = nullptr;
    if (onHide) onHide();
}
