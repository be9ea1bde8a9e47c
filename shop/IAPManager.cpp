/*
 * Registers the product catalogue with the store, opens one purchase at a time and turns the
 * store's answers into grants and confirmations. A purchase leaves through
 * PurchaseProductUntilGranted and comes back through the Listener to ProcessPurchase or
 * OnPurchaseFailed, which match it to the open request by product id. Goods other than
 * subscriptions are answered Pending, granted by a posted task and confirmed only when the grant
 * settles with true. The open request, the set of settling transactions and the ready flag are the
 * shared state, so InitializeIAP must run and OnInitialized must arrive before a purchase, price
 * query or fetch can succeed.
 */
#include "shop/IAPManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tasks/MainThread.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "sdk/core/SdkRegistry.h"
#include "shop/IAPDataManager.h"
#include "shop/PurchaseHandler.h"

using sdk::StoreSdk;

namespace {
StoreSdk& Store() { return sdk::SdkRegistry::Store(); }

// Maps the design data's number to a store type. A value without a case falls back to Consumable,
// so 0 or 7 gives Consumable while 2 gives Subscription.
StoreSdk::ProductType TypeOf(int32_t productType) {
    switch (productType) {
    case 1: return StoreSdk::ProductType::NonConsumable;
    case 2: return StoreSdk::ProductType::Subscription;
    default: return StoreSdk::ProductType::Consumable;
    }
}

// Adds only items priced in IAP, each followed by its discount ids, which are registered under the
// item's own type. Empty ids are skipped and null data adds nothing. An item with a main id and
// two filled discount ids yields three entries.
void AddShopItems(std::vector<StoreSdk::ProductDefinition>& catalogue, const Design::ShopItemData* data) {
    if (data == nullptr) return;
    for (const auto& item : data->Items) {
        if (item.Price.Id != Design::PriceId::IAP) continue;
        const auto type = TypeOf(item.ProductType);
        if (!item.AndroidProductId.empty()) catalogue.push_back({item.AndroidProductId, type});
        for (const auto& discount : item.DiscountProductIds)
            if (!discount.AndroidProductId.empty()) catalogue.push_back({discount.AndroidProductId, type});
    }
}
} // namespace

// Forwards the store's answers to the manager while it exists.
class IAPManager::Listener final : public StoreSdk::Listener {
public:
    // The manager is held weakly, so an answer that arrives after its destruction finds null and
    // is dropped.
    explicit Listener(IAPManager& owner) : manager(&owner) {}
    void OnInitializeFailed(StoreSdk::InitializationFailureReason reason, const std::string& message) override {
        if (auto* m = manager.Get()) m->OnInitializeFailed(reason, message);
    }
    StoreSdk::PurchaseProcessingResult ProcessPurchase(const StoreSdk::Product& product) override {
        if (auto* m = manager.Get()) return m->ProcessPurchase(product);
        // With no manager left nobody can grant the goods, so the purchase must not be reported as
        // Complete.
        return StoreSdk::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const StoreSdk::Product& product, StoreSdk::PurchaseFailureReason reason) override {
        if (auto* m = manager.Get()) m->OnPurchaseFailed(product, reason);
    }
    void OnInitialized() override {
        if (auto* m = manager.Get()) m->OnInitialized();
    }

private:
    engine::Weak<IAPManager> manager;
};

std::vector<StoreSdk::ProductDefinition> IAPManager::BuildCatalogue() {
    std::vector<StoreSdk::ProductDefinition> catalogue;
    catalogue.push_back({IAPDataManager::StarterPack.Id, IAPDataManager::StarterPack.ProductType});
    catalogue.push_back({IAPDataManager::VIPOffer.Id, IAPDataManager::VIPOffer.ProductType});
    Design::DesignData* design = Design::DesignData::Instance();
    // Without design data the store still starts, with just the two fixed products above.
    if (design == nullptr) return catalogue;
    AddShopItems(catalogue, design->ShopItemData.get());
    AddShopItems(catalogue, design->EventPopupShopItemData.get());
    if (design->SubscriptionData)
        for (const auto& subscription : design->SubscriptionData->Items) {
            const auto type = TypeOf(subscription.ProductType);
            if (!subscription.WeeklyProductId.AndroidId.empty())
                catalogue.push_back({subscription.WeeklyProductId.AndroidId, type});
            if (!subscription.MonthlyProductId.AndroidId.empty())
                catalogue.push_back({subscription.MonthlyProductId.AndroidId, type});
        }
    return catalogue;
}

void IAPManager::InitializeIAP() {
    // The flag is set before the store is called and is not cleared afterwards, so the catalogue
    // is registered once and a second call does nothing, even after a failed start.
    if (initializeRequested) return;
    initializeRequested = true;
    listener = std::make_shared<Listener>(*this);
    Store().Initialize(BuildCatalogue(), listener);
}

void IAPManager::OnInitialized() {
    // This is the one place the flag turns true. Until then purchases fail with NotReady and
    // product lookups return nothing.
    storeHeld = true;
    engine::Log::Info("[IAPManager] OnInitialized: the store is ready");
}

// Leaves the ready flag as it is, so callers keep getting their "not ready" answers.
void IAPManager::OnInitializeFailed(StoreSdk::InitializationFailureReason reason, const std::string& message) {
    std::string line = "[IAPManager] OnInitializeFailed: " + std::string(StoreSdk::NameOf(reason));
    if (!message.empty()) line += ". Message: " + message;
    engine::Log::Error(line);
}

// Wraps the plain success callback as a delivery that always settles with true, after the callback
// has returned. Use PurchaseProductUntilGranted when the grant itself can fail to be kept.
void IAPManager::PurchaseProduct(const std::string& productId, OnSuccessful onSuccessful, OnFailed onFailed) {
    PurchaseProductUntilGranted(
        productId,
        [onSuccessful = std::move(onSuccessful)](const Product& product, Settle settle) {
            if (onSuccessful) onSuccessful(product);
            settle(true);
        },
        std::move(onFailed));
}

void IAPManager::PurchaseProductUntilGranted(const std::string& productId, OnDelivered onDelivered, OnFailed onFailed) {
    if (!IsInitialized()) {
        if (onFailed) onFailed(NotReady);
        return;
    }
    // A second request would take over the first one's answer; it is refused instead.
    if (request) {
        engine::Log::Warning("[IAPManager] PurchaseProduct: " + productId + " refused while " + request->ProductId +
                             " waits for the store");
        if (onFailed) onFailed(std::string(StoreSdk::NameOf(StoreSdk::PurchaseFailureReason::ExistingPurchasePending)));
        return;
    }
    // The serial ties the timeout to this request alone. If request 1 is answered and request 2
    // opens for the same product, the timer of request 1 still fires, but its serial no longer
    // matches and request 2 stays open.
    const uint64_t serial = ++requestSerial;
    request = Request{serial, productId, std::move(onDelivered), std::move(onFailed)};
    engine::Weak<IAPManager> self = this;
    GetRuntime().GetScheduler().After(
        RequestTimeOutSeconds,
        [self, serial, productId] {
            IAPManager* manager = self.Get();
            if (manager == nullptr || !manager->FailRequest(serial, TimedOut)) return;
            engine::Log::Warning("[IAPManager] PurchaseProduct: no answer for " + productId +
                                 " from the store in time; a later answer is taken as a delivery");
        },
        engine::TimeKind::Unscaled);
    // Called last, so that the request and its timeout are already in place if the store answers
    // from inside this call.
    Store().InitiatePurchase(productId);
}

bool IAPManager::FailRequest(uint64_t serial, const std::string& reason) {
    if (!request || request->Serial != serial) return false;
    // The callback is moved out and the request closed before it is called, so the callback may
    // start a new purchase without being refused, and a second failure finds nothing to answer.
    OnFailed onFailed = std::move(request->Failed);
    request.reset();
    if (onFailed) onFailed(reason);
    return true;
}

// Builds the function that ends a delivery. The flag is shared by all copies of it, so the first
// call decides: settle(false) followed by settle(true) leaves the purchase unconfirmed. It holds
// the ids by value and the manager weakly, so it can be called long after the delivery.
IAPManager::Settle IAPManager::SettleOnce(const Product& product) {
    engine::Weak<IAPManager> self = this;
    auto done = std::make_shared<bool>(false);
    return [self, done, productId = product.Definition.Id, transactionId = product.TransactionId](bool granted) {
        if (*done) return;
        *done = true;
        // Released for both outcomes. After settle(false) the same transaction is no longer
        // ignored, so a new delivery of it gets a new grant.
        if (IAPManager* manager = self.Get()) manager->settling.erase(transactionId);
        if (granted) {
            Store().ConfirmPendingPurchase(productId);
            return;
        }
        engine::Log::Warning("[IAPManager] " + productId + " is not confirmed: its grant is not kept, so the store "
                             "delivers it again on the next launch");
    };
}

void IAPManager::GrantLater(const Product& product, OnDelivered grant) {
    // Recorded before the grant is posted, so a repeat delivery in between is recognised. An empty
    // id is left out because it cannot tell one purchase from another.
    if (!product.TransactionId.empty()) settling.insert(product.TransactionId);
    Settle settle = SettleOnce(product);
    ++grantsAwaited;
    engine::Weak<IAPManager> self = this;
    // The grant runs after the store has heard "pending"; only its settling confirms the purchase.
    engine::MainThread::Post([self, grant = std::move(grant), product, settle] {
        // Counted down before the grant starts, so code run by the grant does not see itself as
        // still awaited. The grant runs even if the manager is gone; only the counter needs it.
        if (IAPManager* manager = self.Get(); manager != nullptr && manager->grantsAwaited > 0) --manager->grantsAwaited;
        grant(product, settle);
    });
}

// Sorts a delivery into one of three paths: a repeat of a transaction still being granted, the
// answer to the open request, or a delivery nobody waits for. The repeat check comes first, since
// otherwise the same transaction could be granted twice or complete a newer request for the same
// product.
StoreSdk::PurchaseProcessingResult IAPManager::ProcessPurchase(const StoreSdk::Product& product) {
    const std::string& productId = product.Definition.Id;
    const bool subscription = product.Definition.Type == StoreSdk::ProductType::Subscription;
    if (!product.TransactionId.empty() && settling.count(product.TransactionId) > 0) {
        engine::Log::Warning("[IAPManager] ProcessPurchase: " + productId + " (" + product.TransactionId +
                             ") delivered again while its grant is under way; ignored");
        return StoreSdk::PurchaseProcessingResult::Pending;
    }
    if (request && request->ProductId == productId) {
        OnDelivered delivered = std::move(request->Delivered);
        // Closed before any callback runs, so the caller may buy again from inside its own
        // delivery.
        request.reset();
        if (subscription) {
            // The settle function does nothing here because the Complete returned below already
            // finishes the purchase. The callback runs at once, inside the store's call.
            if (delivered) delivered(product, [](bool) {});
            return StoreSdk::PurchaseProcessingResult::Complete;
        }
        // Calling an empty std::function would throw, so a missing callback is replaced by one
        // that simply confirms.
        if (!delivered) delivered = [](const Product&, Settle settle) { settle(true); };
        GrantLater(product, std::move(delivered));
        return StoreSdk::PurchaseProcessingResult::Pending;
    }
    // The open request is left untouched: if A is awaited and B arrives, B is granted as a
    // delivery and A goes on waiting for its own answer or its timeout.
    if (request)
        engine::Log::Warning("[IAPManager] ProcessPurchase: " + productId + " delivered while " + request->ProductId +
                             " is awaited; taken as a delivery of " + productId);
    // Store-managed: the subscription refresh reads it from the store.
    if (subscription) return StoreSdk::PurchaseProcessingResult::Complete;
    // Nobody waits for it (an earlier launch ended before its grant, or the answer came late):
    // confirming it ungranted would lose what the player paid for.
    GrantLater(product, [](const Product& delivered, Settle settle) {
        PurchaseHandler::GrantUnclaimedPurchase(delivered, std::move(settle));
    });
    return StoreSdk::PurchaseProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const StoreSdk::Product& product, StoreSdk::PurchaseFailureReason reason) {
    const std::string reasonText(StoreSdk::NameOf(reason));
    // A failure counts only for the product being awaited. One that comes after the timeout, or
    // for another product, must not end the current request.
    if (!request || request->ProductId != product.Definition.Id) {
        engine::Log::Warning("[IAPManager] OnPurchaseFailed: " + reasonText + " for " + product.Definition.Id +
                             ", which no open request waits for; ignored");
        return;
    }
    FailRequest(request->Serial, reasonText);
}

const StoreSdk::Product* IAPManager::GetProduct(const std::string& productId) const {
    if (!IsInitialized()) return nullptr;
    return Store().GetProduct(productId);
}

std::optional<StoreSdk::ProductMetadata> IAPManager::GetProductMetadata(const std::string& productId) const {
    const StoreSdk::Product* product = GetProduct(productId);
    if (product == nullptr || !product->AvailableToPurchase) return std::nullopt;
    return product->Metadata;
}

std::optional<StoreSdk::SubscriptionInfo> IAPManager::GetSubscriptionInfo(const std::string& productId) const {
    if (!IsInitialized()) return std::nullopt;
    return Store().GetSubscriptionInfo(productId);
}

void IAPManager::FetchAdditionalProducts(std::function<void()> onSuccess, OnFetchFailed onFailed,
                                         StoreSdk::ProductType type, const std::vector<std::string>& productIds) {
    // The set drops repeated ids, so "a", "a", "b" asks the store for two products.
    std::set<StoreSdk::ProductDefinition> products;
    for (const auto& id : productIds) products.insert({id, type});
    FetchAdditionalProducts(products, std::move(onSuccess), std::move(onFailed));
}

void IAPManager::FetchAdditionalProducts(std::function<void()> onSuccess, OnFetchFailed onFailed,
                                         const std::vector<StoreSdk::ProductDefinition>& definitions) {
    FetchAdditionalProducts(std::set<StoreSdk::ProductDefinition>(definitions.begin(), definitions.end()),
                            std::move(onSuccess), std::move(onFailed));
}

// The other two overloads end here. Both refusals call onFailed before returning, and the empty
// check comes first, so an empty set reports NoProductsAvailable even while the store is not
// ready.
void IAPManager::FetchAdditionalProducts(const std::set<StoreSdk::ProductDefinition>& products,
                                         std::function<void()> onSuccess, OnFetchFailed onFailed) {
    if (products.empty()) {
        if (onFailed) onFailed(StoreSdk::InitializationFailureReason::NoProductsAvailable, "No product ids provided");
        return;
    }
    // A caller may be holding a wait overlay open for this answer.
    if (!IsInitialized()) {
        if (onFailed) onFailed(StoreSdk::InitializationFailureReason::PurchasingUnavailable, "The store is not initialized");
        return;
    }
    Store().FetchAdditionalProducts(products, std::move(onSuccess), std::move(onFailed));
}

void IAPManager::RestoreProducts() {
    if (!IsInitialized()) {
        OnRestore(false, "The store is not initialized");
        return;
    }
    // The store may answer after the manager is destroyed, hence the weak handle in the callback.
    engine::Weak<IAPManager> self = this;
    Store().RestoreTransactions([self](bool success, const std::string& error) {
        if (IAPManager* manager = self.Get()) manager->OnRestore(success, error);
    });
}

void IAPManager::OnRestore(bool success, const std::string& error) {
    if (!success) {
        engine::Log::Info("Restore Failed with error: " + error);
        return;
    }
    // Only products with a receipt are acted on, so a restore that finds no VIP receipt does not
    // reach CheckVIPSubscription from this loop.
    for (const auto& product : Store().AllProducts()) {
        if (!product.HasReceipt) continue;
        if (product.Definition.Id == IAPDataManager::RemoveAds.Id) IAPDataManager::OnBuyNoAdsSuccessful();
        else if (product.Definition.Id == IAPDataManager::VIPOffer.Id) CheckVIPSubscription();
    }
    // Subscriptions are refreshed only while DateTimeManager reports its time as up to date;
    // otherwise this step is skipped and the restore still counts as successful.
    if (DateTimeManager::IsUpToDate()) PurchaseHandler::CheckUpdateSubscriptions();
    engine::Log::Info("Restore Successful");
}

void IAPManager::CheckNoAds() {
    const StoreSdk::Product* product = GetProduct(IAPDataManager::RemoveAds.Id);
    // Can only switch ad removal on. A missing product or receipt changes nothing.
    if (product != nullptr && product->HasReceipt) IAPDataManager::OnBuyNoAdsSuccessful();
}

void IAPManager::CheckVIPSubscription() {
    const StoreSdk::Product* product = GetProduct(IAPDataManager::VIPOffer.Id);
    auto info = GetSubscriptionInfo(IAPDataManager::VIPOffer.Id);
    // A receipt alone is not enough: the store must also report the subscription as running. A
    // product with a receipt whose info says IsExpired goes to the expiry branch.
    if (product != nullptr && product->HasReceipt && info && info->IsSubscribed && !info->IsExpired)
        IAPDataManager::OnBuyVIPOfferSuccessful(product->Receipt);
    else
        IAPDataManager::OnVIPSubscriptionExpired();
}
