#include "foundation/design/DesignData.h"

#include "foundation/design/DesignAssetReader.h"

namespace Design {

std::function<std::optional<IntersAdPlayerState>()>& DesignData::IntersAdPlayerStateSource() {
    static std::function<std::optional<IntersAdPlayerState>()> source;
    return source;
}

void DesignData::Awake() {
    SingletonComponent<DesignData>::Awake();
    if (Instance() == this) LoadAssets();
}

void DesignData::LoadAssets() {
    ShopItemData = DesignAssetReader::LoadShopItemData(DesignAssetReader::ShopItemDataAsset);
    EventPopupShopItemData = DesignAssetReader::LoadShopItemData(DesignAssetReader::EventPopupShopItemDataAsset);
    CouponData = DesignAssetReader::LoadCouponData(DesignAssetReader::CouponDataAsset);
    SubscriptionData = DesignAssetReader::LoadSubscriptionData(DesignAssetReader::SubscriptionDataAsset);
    StarterPackData = DesignAssetReader::LoadStarterPackData(DesignAssetReader::StarterPackDataAsset);
    OfferPopupData = DesignAssetReader::LoadOfferPopupData(DesignAssetReader::OfferPopupDataAsset);
    RestorableItems = DesignAssetReader::LoadRestorableItems(DesignAssetReader::RestorableItemsAsset);
}

ShopItem* DesignData::GetShopItemById(std::string_view itemId) {
    if (RemoteShopData) {
        for (RemoteShopItem& item : RemoteShopData->Items)
            if (item.Id == itemId) return &item;
    }
    return ShopItemData ? ShopItemData->GetItemById(itemId) : nullptr;
}

bool DesignData::IsInShop(std::string_view itemId) const {
    return ShopItemData && ShopItemData->GetItemById(itemId) != nullptr;
}

bool DesignData::CanShowIntersAd() {
    DesignData* design = Instance();
    if (design == nullptr) return true;
    auto& source = IntersAdPlayerStateSource();
    std::optional<IntersAdPlayerState> player = source ? source() : std::nullopt;
    if (!player) return true;
    if (player->JourneyLevel < design->IntersAdConfig.ShowAtJourneyLevel)
        return player->ClassicPlaytimes >= design->IntersAdConfig.ShowAtClassicPlayTimes;
    return true;
}

} // namespace Design
