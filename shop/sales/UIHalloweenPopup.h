#pragma once

#include "engine/core/Object.h"
#include "foundation/design/ShopItem.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
}
class UIIapPriceTexts;

// The seasonal popup: one event-popup shop item at its store price. A show
// without data offers the item of the last show.
class UIHalloweenPopup : public UIGroup {
public:
    static constexpr const char* PurchasePlace = "offer_popup";

    struct Data : UIGroupData {
        std::string EventPopupShopItemId;
    };

    engine::Weak<UIIapPriceTexts> uiPrice;
    engine::Weak<engine::Button> btnBuy;

    const Design::ShopItem* ShopItem() const { return shopItem.get(); }

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void OnClickBuy();

private:
    std::shared_ptr<Design::ShopItem> shopItem;
};
