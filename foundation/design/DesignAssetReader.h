#pragma once

#include "foundation/design/CouponData.h"
#include "foundation/design/DataHolder/RestorableItems.h"
#include "foundation/design/OfferPopupData.h"
#include "foundation/design/ShopItemData.h"
#include "foundation/design/StarterPackData.h"
#include "foundation/design/SubscriptionData.h"

#include <memory>
#include <string_view>

namespace Design {

// Reads the catalogue assets shipped in assets/design/ (JSON objects whose
// members are named as the fields; enumerations by member name). A member that
// is missing keeps the new-object value; a member of the wrong type, an unknown
// enumeration name or text that is not JSON refuses the whole asset with one
// logged line, so no half-read catalogue is ever used.
class DesignAssetReader {
public:
    static constexpr std::string_view ShopItemDataAsset = "design/ShopItemData.json";
    static constexpr std::string_view EventPopupShopItemDataAsset = "design/EventPopupShopItemData.json";
    static constexpr std::string_view CouponDataAsset = "design/CouponData.json";
    static constexpr std::string_view SubscriptionDataAsset = "design/SubscriptionData.json";
    static constexpr std::string_view StarterPackDataAsset = "design/StarterPackData.json";
    static constexpr std::string_view OfferPopupDataAsset = "design/OfferPopupData.json";
    static constexpr std::string_view RestorableItemsAsset = "design/RestorableItems.json";

    // From text; `assetName` names it in the log.
    static std::unique_ptr<ShopItemData> ReadShopItemData(std::string_view json, std::string_view assetName);
    static std::unique_ptr<CouponData> ReadCouponData(std::string_view json, std::string_view assetName);
    static std::unique_ptr<SubscriptionData> ReadSubscriptionData(std::string_view json, std::string_view assetName);
    static std::unique_ptr<StarterPackData> ReadStarterPackData(std::string_view json, std::string_view assetName);
    static std::unique_ptr<OfferPopupData> ReadOfferPopupData(std::string_view json, std::string_view assetName);
    static std::unique_ptr<DataHolder::RestorableItems> ReadRestorableItems(std::string_view json,
                                                                            std::string_view assetName);

    // From the shipped asset of that name.
    static std::unique_ptr<ShopItemData> LoadShopItemData(std::string_view assetName);
    static std::unique_ptr<CouponData> LoadCouponData(std::string_view assetName);
    static std::unique_ptr<SubscriptionData> LoadSubscriptionData(std::string_view assetName);
    static std::unique_ptr<StarterPackData> LoadStarterPackData(std::string_view assetName);
    static std::unique_ptr<OfferPopupData> LoadOfferPopupData(std::string_view assetName);
    static std::unique_ptr<DataHolder::RestorableItems> LoadRestorableItems(std::string_view assetName);
};

} // namespace Design
