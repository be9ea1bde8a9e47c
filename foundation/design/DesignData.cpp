/*
 * Holds the design catalogue and lays remote values over it. Awake loads the built-in assets,
 * ApplyRemoteConfig then reads each tuning text into the loaded catalogues and config members, and
 * ApplyKinoaFeatureSettings builds the LiveOps shop that lookups search first. The shared link is
 * the replacement map in BoostersInUse: the remote pass fills it, and both reward rewriting and
 * the LiveOps shop read it. ApplyRemoteConfig therefore has to run before
 * ApplyKinoaFeatureSettings for the LiveOps rewards to name the replacements.
 */
#include "foundation/design/DesignData.h"

#include "engine/core/Log.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/design/DesignAssetReader.h"
#include "foundation/design/LiveOpsShopHooks.h"
#include "foundation/design/RemoteConfigs/BoosterReplacement.h"
#include "foundation/design/RemoteConfigs/LooseJson.h"
#include "foundation/design/RemoteConfigs/TuningReader.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>

namespace Design {

namespace {
using RemoteConfigs::BoosterReplacement;
using RemoteConfigs::TuningReader;

constexpr const char* ApplyTag = "[DesignData] ApplyRemoteConfig: ";

// One guarded block: an empty text skips it. An error ends the block and is
// logged; what the block assigned before it stays.
template <class Apply>
void Guarded(const std::string& text, Apply apply) {
    if (text.empty()) return;
    try {
        // Parsing sits inside the try, so text that is not valid JSON ends the same way as an
        // error thrown by the block itself.
        apply(RemoteConfigs::LooseJson::Parse(text));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(ApplyTag) + e.what());
    }
}

// Reads the stock once, then takes that amount from one booster and gives it to the other: a stock
// of 3 becomes -3 on the retired and +3 on the replacement. Zero or negative stock moves nothing,
// so running the same replacement again only moves what was gained since.
void MoveBoosterStock(SkillButtonID retired, SkillButtonID replacement) {
    ::SecuredData& secured = TilvaroUserData::Instance().SecuredData;
    const int32_t stock = secured.GetBoosterAmount(retired);
    if (stock < 1) return;
    secured.AddBooster(retired, -stock);
    secured.AddBooster(replacement, stock);
}

// Only 1 and 2 have a type of their own; 0, negative and unknown numbers all become Consumable.
sdk::StoreSdk::ProductType StoreProductType(int32_t type) {
    switch (type) {
    case 1: return sdk::StoreSdk::ProductType::NonConsumable;
    case 2: return sdk::StoreSdk::ProductType::Subscription;
    default: return sdk::StoreSdk::ProductType::Consumable;
    }
}
} // namespace

namespace {
// The player record fills it when it loads.
engine::HookSlot<std::optional<IntersAdPlayerState>()> intersAdPlayerStateSource{
    "DesignData::IntersAdPlayerStateSource", "foundation"};
} // namespace

engine::HookSlot<std::optional<IntersAdPlayerState>()>& DesignData::IntersAdPlayerStateSource() {
    return intersAdPlayerStateSource;
}

// The base Awake runs first so that Instance() is settled before the comparison. A second instance
// does not load, and its catalogue pointers stay null.
void DesignData::Awake() {
    SingletonComponent<DesignData>::Awake();
    if (Instance() == this) LoadAssets();
}

// Each asset is loaded on its own, so one that comes back null leaves the others usable. Users of
// these pointers have to test them first.
void DesignData::LoadAssets() {
    ShopItemData = DesignAssetReader::LoadShopItemData(DesignAssetReader::ShopItemDataAsset);
    EventPopupShopItemData = DesignAssetReader::LoadShopItemData(DesignAssetReader::EventPopupShopItemDataAsset);
    CouponData = DesignAssetReader::LoadCouponData(DesignAssetReader::CouponDataAsset);
    SubscriptionData = DesignAssetReader::LoadSubscriptionData(DesignAssetReader::SubscriptionDataAsset);
    StarterPackData = DesignAssetReader::LoadStarterPackData(DesignAssetReader::StarterPackDataAsset);
    OfferPopupData = DesignAssetReader::LoadOfferPopupData(DesignAssetReader::OfferPopupDataAsset);
    RestorableItems = DesignAssetReader::LoadRestorableItems(DesignAssetReader::RestorableItemsAsset);
}

// Scans the LiveOps items in order, so the first of several equal ids wins, and falls back to the
// built-in shop; the event popup catalogue is not searched. The pointer refers into the owning
// catalogue, so one to a LiveOps item must not be kept across ApplyKinoaFeatureSettings, which
// replaces that shop.
ShopItem* DesignData::GetShopItemById(std::string_view itemId) {
    if (RemoteShopData) {
        for (RemoteShopItem& item : RemoteShopData->Items)
            if (item.Id == itemId) return &item;
    }
    return ShopItemData ? ShopItemData->GetItemById(itemId) : nullptr;
}

// An id that exists only in the LiveOps shop gives false here although GetShopItemById finds it.
bool DesignData::IsInShop(std::string_view itemId) const {
    return ShopItemData && ShopItemData->GetItemById(itemId) != nullptr;
}

void DesignData::ApplyRemoteConfig() {
    if (const GameConfigController* holder = GameConfigController::Instance()) {
        Guarded(holder->CouponPresentConfigs, [this](const nlohmann::json& root) {
            auto configs = TuningReader::ReadCouponPresentConfigs(root);
            if (!configs) {
                // A null list would leave the coupons without any occasion for good.
                engine::Log::Warning(std::string(ApplyTag) + "CouponPresentConfigs is null; the current list is kept");
                return;
            }
            // Remote text only tunes a catalogue that was loaded; with no coupon asset the parsed
            // list is dropped. The starter pack and offer popup blocks below keep the same rule.
            if (CouponData) CouponData->CouponPresentConfigs = std::move(*configs);
        });
        Guarded(holder->StarterPackConfig, [this](const nlohmann::json& root) {
            if (StarterPackData) TuningReader::ReadStarterPackConfig(root, *StarterPackData);
        });
        Guarded(holder->OfferPopupConfig, [this](const nlohmann::json& root) {
            if (OfferPopupData) TuningReader::ReadOfferPopupConfig(root, *OfferPopupData);
        });
        Guarded(holder->JourneyScoreSystemConfig,
                [this](const nlohmann::json& root) { TuningReader::ReadScoreSystemConfig(root, JourneyScoreSystemConfig); });
        Guarded(holder->GameplayFeedbackSystemConfig, [this](const nlohmann::json& root) {
            TuningReader::ReadGameplayFeedbackSystemConfig(root, GameplayFeedbackSystemConfig);
        });
        Guarded(holder->BlockColorConfig,
                [this](const nlohmann::json& root) { TuningReader::ReadBlockColorConfig(root, BlockColorConfig); });
        Guarded(holder->IntersAdShowAt,
                [this](const nlohmann::json& root) { TuningReader::ReadIntersAdConfig(root, IntersAdConfig); });
        Guarded(holder->BoosterConfig, [this](const nlohmann::json& root) {
            TuningReader::ReadBoosterConfig(root, BoosterConfig);
        });
        // Runs after the starter pack block and just before the side effects, so the rewards read
        // above are rewritten with the replacement map made here.
        Guarded(holder->BoostersInUse, [this](const nlohmann::json& root) { ApplyBoostersInUse(root); });
    }
    // Outside the holder check: without a holder, the replacements already held are still applied.
    ApplySideEffectOfRemoteConfig();
}

// Works on a local copy and assigns it at the end, so the former replacement map is replaced, not
// merged. An unusable root keeps the current state. Otherwise each pending pair moves the player's
// stock and is recorded for the reward rewriting.
void DesignData::ApplyBoostersInUse(const nlohmann::json& root) {
    std::optional<BoosterReplacement::Plan> plan = BoosterReplacement::Read(root);
    if (!plan) {
        engine::Log::Error(std::string(ApplyTag) + "Invalid JSON format for BoostersInUse");
        return;
    }
    RemoteConfigs::BoostersInUse next;
    next.BoosterIdsInUse = plan->InUse;
    if (!plan->Error.empty()) {
        // The lists were emptied and refilled up to the bad element; no replacement is made.
        BoostersInUse = std::move(next);
        // Thrown after the assignment so the partial list is kept; Guarded catches and logs it.
        // The replacement map is empty at this point, so no rewards are rewritten afterwards.
        throw std::runtime_error(plan->Error);
    }
    for (const auto& [retired, replacement] : plan->Pending) {
        // A booster still in use keeps its stock. If REROLL is to become SHAKE but REROLL is also
        // listed, the pair is logged and skipped, and the remaining pairs go on.
        if (std::find(next.BoosterIdsInUse.begin(), next.BoosterIdsInUse.end(), retired) != next.BoosterIdsInUse.end()) {
            engine::Log::Error(std::string(ApplyTag) + "Cannot replace " + EnumText::Name(retired) + " with " +
                               EnumText::Name(replacement) + " because " + EnumText::Name(retired) + " is also in use");
            continue;
        }
        MoveBoosterStock(retired, replacement);
        next.ReplacedBoosterIds[retired] = replacement;
    }
    BoostersInUse = std::move(next);
}

// Writes the rewritten lists over the loaded ones, so the catalogue no longer holds the lists as
// they were read.
void DesignData::ApplySideEffectOfRemoteConfig() {
    const auto& replaced = BoostersInUse.ReplacedBoosterIds;
    if (replaced.empty()) return;
    if (SubscriptionData)
        for (Subscription& subscription : SubscriptionData->Items)
            subscription.ItemsReward = BoosterReplacement::RewriteRewards(subscription.ItemsReward, replaced);
    if (StarterPackData) StarterPackData->RewardItems = BoosterReplacement::RewriteRewards(StarterPackData->RewardItems, replaced);
}

// DataCount counts entries of every kind, so a setting with 2 entries and no shop entry passes the
// check and installs an empty LiveOps shop. Lookups then fall through to the built-in items, and
// no products are sent.
void DesignData::ApplyKinoaFeatureSettings() {
    std::optional<LiveOpsShopHooks::ShopItemsSetting> setting = LiveOpsShopHooks::CallFindShopItemsSetting();
    if (!setting || !setting->StatusOk || setting->DataCount == 0) return;
    // The type needs its namespace because the member of the same name hides it inside the class.
    // Assigning frees the former shop and its items.
    RemoteShopData = std::make_unique<Design::RemoteShopData>();
    // A set, so a product definition shared by several entries is registered once.
    std::set<sdk::StoreSdk::ProductDefinition> products;
    const auto& replaced = BoostersInUse.ReplacedBoosterIds;
    for (const LiveOpsShopHooks::ShopEntry& entry : setting->ShopEntries) {
        RemoteShopItem item = entry.Item;
        if (!replaced.empty()) item.ItemsReward = BoosterReplacement::RewriteRewards(item.ItemsReward, replaced);
        // Read before the item is moved into the shop on the next line. The discount product is
        // registered with the same type as the item's own.
        const sdk::StoreSdk::ProductType type = StoreProductType(item.ProductType);
        RemoteShopData->Items.push_back(std::move(item));
        if (!entry.ProductId.empty()) products.insert({entry.ProductId, type});
        if (!entry.DiscountProductId.empty()) products.insert({entry.DiscountProductId, type});
    }
    if (products.empty()) return;
    // The callback captures nothing, so it does not depend on this object still existing when the
    // store reports a failure.
    LiveOpsShopHooks::CallFetchAdditionalProducts(
        products, [](sdk::StoreSdk::InitializationFailureReason reason, const std::string& message) {
            engine::Log::Error("Failed to fetch additional products: " + std::string(sdk::StoreSdk::NameOf(reason)) +
                               ". Message: " + message);
        });
}

// Missing data opens the gate; only a known player can be held back. With ShowAtJourneyLevel 10
// and ShowAtClassicPlayTimes 3, level 4 with 2 finished games is refused, level 4 with 3 is
// allowed, and level 10 is allowed whatever the game count.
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
