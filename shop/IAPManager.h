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
class IAPManager : public Corvend::Singleton<IAPManager> {
public:
    using OnSuccessful = std::function<void(const sdk::StoreSdk::Product&)>;
    using OnFailed = std::function<void(const std::string& reason)>;
    using OnFetchFailed = std::function<void(sdk::StoreSdk::InitializationFailureReason, const std::string&)>;

    static constexpr const char* NotReady = "Purchase is not ready!";

    bool IsInitialized() const { return storeHeld; }

    void InitializeIAP();
    void PurchaseProduct(const std::string& productId, OnSuccessful onSuccessful, OnFailed onFailed);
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
    // answered Pending and confirmed on the next frame, after the waiting
    // caller's success callback, or, with nobody waiting (a purchase an earlier
    // launch did not finish), after PurchaseHandler::GrantUnclaimedPurchase.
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

    std::shared_ptr<Listener> listener;
    bool storeHeld = false;
    bool initializeRequested = false;
    OnSuccessful _onPurchaseSuccessfulEvent;
    OnFailed _onPurchaseFailedEvent;
};
