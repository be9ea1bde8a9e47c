#pragma once

#include "foundation/core/Corvend/Singleton.h"
#include "sdk/store/StoreSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The game's only way to the store: it registers the catalogue when it starts,
// buys one product at a time and answers its caller once, confirms each
// purchase, reports prices, registers products that arrive later and restores
// earlier purchases. Store answers arrive on the main thread.
//
// One request is open at a time. The store's answers are matched to it by
// product: an answer for another product never completes it, but is taken as
// a delivery of that product (granted once through
// PurchaseHandler::GrantUnclaimedPurchase). A request is answered exactly
// once; the store's later notices for it are logged and ignored.
class IAPManager : public Corvend::Singleton<IAPManager> {
public:
    using Product = sdk::StoreSdk::Product;
    using OnSuccessful = std::function<void(const Product&)>;
    using OnFailed = std::function<void(const std::string& reason)>;
    // Called once by whoever grants a delivered purchase: true once the grant
    // is kept (the store purchase is then confirmed), false when it is not
    // (the purchase stays pending, and the store delivers it again on the next
    // launch).
    using Settle = std::function<void(bool granted)>;
    using OnDelivered = std::function<void(const Product&, Settle settle)>;
    using OnFetchFailed = std::function<void(sdk::StoreSdk::InitializationFailureReason, const std::string&)>;

    static constexpr const char* NotReady = "Purchase is not ready!";
    // A request the store leaves unanswered this long (game time, unscaled)
    // fails with "Timeout", so the player is not held behind the wait
    // overlay; an answer that comes later is taken as a delivery.
    static constexpr double RequestTimeOutSeconds = 120;
    static constexpr const char* TimedOut = "Timeout";

    bool IsInitialized() const { return storeHeld; }
    // A request waits for the store's answer.
    bool IsPurchasing() const { return request.has_value(); }
    // Deliveries the store has answered whose grant has not begun yet (it runs on the next frame).
    size_t GrantsAwaited() const { return grantsAwaited; }

    void InitializeIAP();
    // Asks the store for one product; `onSuccessful` gets the bought product,
    // after which the purchase is confirmed; `onFailed` the failure reason
    // ("Purchase is not ready!" before the store is up, "ExistingPurchasePending"
    // while another request is open, else the store's reason). Exactly one of
    // them is called, once.
    void PurchaseProduct(const std::string& productId, OnSuccessful onSuccessful, OnFailed onFailed);
    // The same, for a grant that must be kept before the store hears of it:
    // the purchase is confirmed only when `onDelivered` settles it with true.
    // Subscriptions are complete at once in the store, whatever the answer.
    void PurchaseProductUntilGranted(const std::string& productId, OnDelivered onDelivered, OnFailed onFailed);
    // Null when the store is not ready or does not know the id.
    const sdk::StoreSdk::Product* GetProduct(const std::string& productId) const;
    // None also when the store lists the product as not available to purchase.
    std::optional<sdk::StoreSdk::ProductMetadata> GetProductMetadata(const std::string& productId) const;
    std::optional<sdk::StoreSdk::SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const;

    void FetchAdditionalProducts(std::function<void()> onSuccess, OnFetchFailed onFailed,
                                 sdk::StoreSdk::ProductType type, const std::vector<std::string>& productIds);
    void FetchAdditionalProducts(std::function<void()> onSuccess, OnFetchFailed onFailed,
                                 const std::vector<sdk::StoreSdk::ProductDefinition>& products);
    void FetchAdditionalProducts(const std::set<sdk::StoreSdk::ProductDefinition>& products,
                                 std::function<void()> onSuccess, OnFetchFailed onFailed);

    void RestoreProducts();
    void CheckNoAds();
    void CheckVIPSubscription();

    // The store listener's answers. A consumable or non-consumable purchase is
    // answered Pending and its grant runs on the next frame: the waiting
    // caller's, or, with nobody waiting for that product (a purchase an earlier
    // launch did not finish, a late answer), PurchaseHandler::GrantUnclaimedPurchase.
    // It is confirmed when the grant settles it. A transaction delivered again
    // while its grant is under way is ignored.
    void OnInitializeFailed(sdk::StoreSdk::InitializationFailureReason reason, const std::string& message);
    sdk::StoreSdk::PurchaseProcessingResult ProcessPurchase(const sdk::StoreSdk::Product& product);
    void OnPurchaseFailed(const sdk::StoreSdk::Product& product, sdk::StoreSdk::PurchaseFailureReason reason);
    void OnInitialized();
    void OnRestore(bool success, const std::string& error);

    // The catalogue InitializeIAP registers, in order.
    static std::vector<sdk::StoreSdk::ProductDefinition> BuildCatalogue();

protected:
    void Start() override { InitializeIAP(); }

private:
    class Listener;
    struct Request {
        uint64_t Serial = 0;
        std::string ProductId;
        OnDelivered Delivered;
        OnFailed Failed;
    };

    // Runs the grant of a delivered consumable or non-consumable on the next frame.
    void GrantLater(const Product& product, OnDelivered grant);
    Settle SettleOnce(const Product& product);
    // Ends the open request with a failure; false when it is not open any more.
    bool FailRequest(uint64_t serial, const std::string& reason);

    std::shared_ptr<Listener> listener;
    bool storeHeld = false;
    bool initializeRequested = false;
    std::optional<Request> request;
    uint64_t requestSerial = 0;
    // Transactions answered Pending whose grant has not settled yet.
    std::set<std::string> settling;
    size_t grantsAwaited = 0;
};
