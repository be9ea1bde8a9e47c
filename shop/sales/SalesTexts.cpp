#include "shop/sales/SalesTexts.h"

#include "shop/ui/ShopTexts.h"

#include <string>

void SalesTexts::LocalizePopup(Design::ShopItem& item) {
    const std::string key = "txtShopItem_" + item.Id;
    item.Title = ShopTexts::Get(key, item.Title);
    for (size_t i = 0; i < item.DescriptionsPopup.size(); ++i)
        item.DescriptionsPopup[i] = ShopTexts::Get(key + "_popup_" + std::to_string(i + 1), item.DescriptionsPopup[i]);
    // Without popup lines the popup falls back to the shop's own, translated there.
    for (size_t i = 0; i < item.Descriptions.size(); ++i)
        item.Descriptions[i] = ShopTexts::Get(key + "_" + std::to_string(i + 1), item.Descriptions[i]);
}
