#pragma once

#include "engine/core/Object.h"
#include "foundation/design/Subscription.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"
#include "shop/PurchaseHandler.h"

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

// The subscription screen: the first designed subscription's daily rewards,
// its weekly and monthly store prices and buy buttons (or its activated text),
// and the store's terms.
class UISubscription : public UIGroup {
public:
    static constexpr const char* NotAvailableNow = "Product not available now. Please try again after a few seconds.";

    struct Data : UIGroupData {
        // The purchase place for analytics: "shop" or "offer".
        std::string Place;
        std::function<void()> OnBuySuccessful;
    };
    // One reward of a day: its picture and amount.
    struct RewardCell {
        engine::Weak<engine::GameObject> Root;
        engine::Weak<engine::Image> Icon;
        engine::Weak<engine::Text> Amount;
    };

    engine::Weak<engine::Button> btnWeekly;
    engine::Weak<engine::Button> btnMonthly;
    engine::Weak<engine::Text> txtWeeklyPrice;
    engine::Weak<engine::Text> txtMonthlyPrice;
    engine::Weak<engine::GameObject> txtActivated;
    engine::Weak<engine::GameObject> pnlTermsAndroid;
    engine::Weak<engine::GameObject> pnlTermsIos;
    std::vector<RewardCell> rewardCells;

    const std::shared_ptr<Data>& CachedData() const { return data; }

    using UIGroup::UpdateUI;
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void UpdateUI();
    void OnBuySubscriptionWeekly();
    void OnBuySubscriptionMonthly();
    void OnBuySubscription(PurchaseHandler::SubscriptionRenewType renewType);
    void OnClose();

private:
    void ShowRewards();

    std::shared_ptr<Data> data;
    std::optional<Design::Subscription> subscription;
};
