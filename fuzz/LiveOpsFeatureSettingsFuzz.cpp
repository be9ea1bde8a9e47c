// A LiveOps feature-settings document ("shop_items" entries) as the design data
// takes it: the bounded reader, the entries by their discriminator, and each
// shop entry as a shop item.
//  - Nothing throws, whatever the document.
//  - Every reward of a shop entry is a positive amount.
#include "engine/core/BoundedJson.h"
#include "fuzz/support/FuzzSupport.h"
#include "liveops/KinoaFeatureSettingsData.h"
#include "liveops/KinoaShopSettingsData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    engine::JsonRead read = engine::ReadBoundedJson(fuzz::Text(data, size));
    if (!read) return 0;
    for (const auto& entry : KinoaFeatureSettingsData::ParseEntries(*read.Value)) {
        const auto* shop = dynamic_cast<const KinoaShopSettingsData*>(entry.get());
        if (shop == nullptr) continue;
        const auto item = shop->CreateRemoteShopItem();
        for (const auto& reward : item.ItemsReward) fuzz::Check(reward.Amount > 0, "a shop reward that is not positive");
    }
    return 0;
}
