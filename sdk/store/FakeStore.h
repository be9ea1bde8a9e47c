#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/store/StoreSdk.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

// A scripted store. Records "Initialize" {products: [[id, type], ...]},
// "InitiatePurchase", "ConfirmPendingPurchase" {id}, "FetchAdditionalProducts"
// {products} and "RestoreTransactions". Answers by the script of the same
// names: Initialize succeeds (OnInitialized) or fails with the reason as the
// message; a purchase success gives the product a receipt and calls
// ProcessPurchase (a Pending answer is kept until confirmed), a failure calls
// OnPurchaseFailed with the reason named by the failure text. Products the
// game registers are added with the price below unless a test added them.
class FakeStore final : public StoreSdk {
public:
    void Initialize(std::vector<ProductDefinition> catalogue, std::weak_ptr<Listener> listener) override;
    bool IsInitialized() const override { return initialized; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void FetchAdditionalProducts(const std::set<ProductDefinition>& products, std::function<void()> onSuccess,
                                 std::function<void(InitializationFailureReason, const std::string&)> onFailed) override;
    const Product* GetProduct(const std::string& productId) const override;
    std::vector<Product> AllProducts() const override;
    void RestoreTransactions(std::function<void(bool, const std::string&)> onDone) override;
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const override;

    // Adds or replaces a product the store knows.
    void AddProduct(Product product);
    Product* MutableProduct(const std::string& productId);
    // A purchase the store delivers on its own (one left pending by an earlier run).
    // Each delivery is a new transaction unless `transactionId` names the one delivered again.
    PurchaseProcessingResult DeliverPurchase(const std::string& productId, const std::string& transactionId = "");
    // A failure notice the store sends on its own, for example a duplicate transaction.
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason);
    // Whether ProcessPurchase answered Pending and the game has not confirmed yet.
    bool IsPending(const std::string& productId) const { return pending.count(productId) > 0; }

    std::map<std::string, SubscriptionInfo> SubscriptionInfos;
    double DefaultPrice = 0.99;
    std::string Currency = "USD";
    // The last ProcessPurchase answer per product.
    std::map<std::string, PurchaseProcessingResult> Answers;
    CallRecorder Calls;
    FakeScript Script;

private:
    std::weak_ptr<Listener> listener;
    bool initialized = false;
    std::map<std::string, Product> products;
    std::vector<std::string> order;
    std::set<std::string> pending;
    int deliveries = 0;
};

} // namespace sdk
