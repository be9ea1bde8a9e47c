#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/core/SingletonComponent.h"
#include "foundation/design/CouponData.h"
#include "foundation/design/DataHolder/RestorableItems.h"
#include "foundation/design/IntersAdPlayerState.h"
#include "foundation/design/OfferPopupData.h"
#include "foundation/design/RemoteConfigs/BlockColorConfig.h"
#include "foundation/design/RemoteConfigs/BoosterConfig.h"
#include "foundation/design/RemoteConfigs/BoostersInUse.h"
#include "foundation/design/RemoteConfigs/GameplayFeedbackSystemConfig.h"
#include "foundation/design/RemoteConfigs/IntersAdConfig.h"
#include "foundation/design/RemoteConfigs/ScoreSystemConfig.h"
#include "foundation/design/RemoteShopData.h"
#include "foundation/design/ShopItemData.h"
#include "foundation/design/StarterPackData.h"
#include "foundation/design/SubscriptionData.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Design {

// The design catalogue and tuning of the whole run. The catalogue assets are
// read from assets/design/ when the first instance wakes; an asset that is
// missing or malformed stays absent (logged), and every lookup treats an absent
// asset, or an absent DesignData, as having nothing.
class DesignData : public SingletonComponent<DesignData> {
public:
    std::unique_ptr<Design::ShopItemData> ShopItemData;
    std::unique_ptr<Design::ShopItemData> EventPopupShopItemData;
    std::unique_ptr<Design::CouponData> CouponData;
    std::unique_ptr<Design::SubscriptionData> SubscriptionData;
    std::unique_ptr<Design::StarterPackData> StarterPackData;
    std::unique_ptr<Design::OfferPopupData> OfferPopupData;
    RemoteConfigs::ScoreSystemConfig JourneyScoreSystemConfig;
    RemoteConfigs::GameplayFeedbackSystemConfig GameplayFeedbackSystemConfig;
    RemoteConfigs::BlockColorConfig BlockColorConfig;
    RemoteConfigs::IntersAdConfig IntersAdConfig;
    RemoteConfigs::BoosterConfig BoosterConfig;
    RemoteConfigs::BoostersInUse BoostersInUse;
    std::unique_ptr<DataHolder::RestorableItems> RestorableItems;
    // Absent until the LiveOps shop settings arrive.
    std::unique_ptr<Design::RemoteShopData> RemoteShopData;

    // A LiveOps item first (it hides a built-in one with the same id), then the shop's.
    ShopItem* GetShopItemById(std::string_view itemId);
    // Only the built-in shop is consulted.
    bool IsInShop(std::string_view itemId) const;

    // The design gate of interstitials: open without design data or player
    // record, from ShowAtJourneyLevel on, and below it once enough classic
    // games were finished.
    static bool CanShowIntersAd();

    // Applies the remote tuning texts of the remote-configuration holder, nine
    // blocks in a fixed order, each on its own: an empty text skips a block, a
    // text that cannot be read leaves that block's values as they were (one
    // error line) and the next block still runs. Booster replacements move the
    // player's stock (not saved here). Ends with ApplySideEffectOfRemoteConfig.
    void ApplyRemoteConfig();
    // Reward lists of subscriptions and the starter pack name the replacements
    // instead of retired boosters. Nothing without replacements.
    void ApplySideEffectOfRemoteConfig();
    // Builds the LiveOps shop from the "shop_items" setting (replaced boosters
    // rewritten) and registers its products with the store. Without an Ok
    // setting with entries, the current LiveOps shop stays.
    void ApplyKinoaFeatureSettings();

    // How the gate reads the player record; installed by the record at start-up.
    // Empty, or answering nullopt, reads as no record.
    static engine::HookSlot<std::optional<IntersAdPlayerState>()>& IntersAdPlayerStateSource();

protected:
    void Awake() override;

private:
    void LoadAssets();
    void ApplyBoostersInUse(const nlohmann::json& root);
};

} // namespace Design
