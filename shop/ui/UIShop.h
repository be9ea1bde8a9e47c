#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/design/Coupon.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ScrollView;
} // namespace engine

class UIItemCounter;
class UIShopItem;
class UIShopItemSubscription;

// The shop screen: the designed offers and the subscription offer in a
// scroll view, the player's coins and skip-ad tickets, and the active coupon.
// It keeps the data of its last show until another show brings new data;
// the data's OnHide runs once.
class UIShop : public UIGroup {
public:
    static constexpr float FocusDelay = 0.15f;
    static constexpr float FocusDuration = 0.25f;

    struct Data : UIGroupData {
        bool ShowIntersAdOnHide = false;
        // Empty: the player's own shop coupon.
        std::string CouponId;
        // The offer to scroll to; empty for none.
        std::string FocusItemId;
        // Runs once, when the shop has closed.
        std::function<void()> OnHide;
    };

    engine::Weak<engine::GameObject> pnlCoupon;
    engine::Weak<engine::Image> imgCoupon;
    engine::Weak<engine::ScrollView> scrollRect;
    std::vector<engine::Weak<UIItemCounter>> itemCounters;
    std::vector<engine::Weak<UIShopItem>> shopItems;
    std::vector<engine::Weak<UIShopItemSubscription>> subscriptionItems;

    // Opens the active scene's shop on top of what shows, with `data` (none
    // keeps the last show's); false when the scene has no shop.
    static bool Open(std::shared_ptr<Data> data = nullptr);

    const std::shared_ptr<Data>& CachedData() const { return data; }
    const std::optional<Design::Coupon>& ActiveCoupon() const { return activeCoupon; }
    // The focus scroll while it runs.
    bool IsFocusing() const;

    using UIGroup::UpdateUI;
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Only while shown: with the data's interstitial (unless ads are off or the
    // store review build asks not to), then closes and runs OnHide once.
    void Hide() override;
    void UpdateUI();
    void FocusToItem(const std::string& itemId);
    void OnBoughtItemSuccessful();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Close();

    std::shared_ptr<Data> data;
    std::optional<Design::Coupon> activeCoupon;
    engine::Tween focus;
    bool closing = false;
    struct Listening {
        engine::Weak<UIShopItem> Offer;
        engine::Weak<UIShopItemSubscription> Subscription;
        engine::Event<>::Id Id = 0;
    };
    std::vector<Listening> listening;
};
