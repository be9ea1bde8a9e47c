#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// The platform store's in-app purchase service as the game calls it. Every
// answer, including the listener's, arrives on the main thread.
class StoreSdk {
public:
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown,
    };
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseProcessingResult { Complete, Pending };

    struct ProductDefinition {
        std::string Id;
        ProductType Type = ProductType::Consumable;
        bool operator<(const ProductDefinition& other) const { return Id < other.Id; }
        bool operator==(const ProductDefinition&) const = default;
    };
    struct ProductMetadata {
        std::string LocalizedPriceString;
        // The store's decimal price.
        double LocalizedPrice = 0;
        // ISO 4217.
        std::string IsoCurrencyCode;
        std::string LocalizedTitle;
    };
    struct Product {
        ProductDefinition Definition;
        bool AvailableToPurchase = true;
        bool HasReceipt = false;
        // JSON text as the store reports it.
        std::string Receipt;
        ProductMetadata Metadata;
        std::string TransactionId;
    };
    // The store's report on an owned subscription product.
    struct SubscriptionInfo {
        std::string ProductId;
        std::chrono::system_clock::time_point PurchaseDate;
        std::chrono::system_clock::time_point ExpireDate;
        bool IsSubscribed = false;
        bool IsExpired = false;
        std::chrono::seconds RemainingTime{0};
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
        virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
        virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
        virtual void OnInitialized() = 0;
    };

    static std::string_view NameOf(PurchaseFailureReason reason);
    static std::string_view NameOf(InitializationFailureReason reason);
    // Unknown names read as Unknown.
    static PurchaseFailureReason PurchaseFailureFromName(std::string_view name);

    virtual ~StoreSdk() = default;
    // The listener is held weakly: a listener that is gone gets no answer.
    virtual void Initialize(std::vector<ProductDefinition> catalogue, std::weak_ptr<Listener> listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Ends a purchase left pending by ProcessPurchase.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    virtual void FetchAdditionalProducts(const std::set<ProductDefinition>& products, std::function<void()> onSuccess,
                                         std::function<void(InitializationFailureReason, const std::string&)> onFailed) = 0;
    // Null when the store does not know the id.
    virtual const Product* GetProduct(const std::string& productId) const = 0;
    virtual std::vector<Product> AllProducts() const = 0;
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& error)> onDone) = 0;
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const = 0;
};

} // namespace sdk
