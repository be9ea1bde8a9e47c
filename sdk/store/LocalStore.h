#pragma once

#include "engine/core/HookSlot.h"
#include "sdk/store/LocalStoreFile.h"
#include "sdk/store/StoreSdk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sdk {

// A store for one player on one machine. It sells every registered product at
// the price of settings/store.json ("Prices" by product id, else
// "DefaultPrice", in "Currency"), under its "Titles" entry (else its id). A purchase first goes to the confirmation
// sheet; ConfirmationSheet is that hook (the sheet drawn over the game is
// installed by the shop) and approves at once when unset. Owned
// non-consumables and subscriptions are kept in local_store.json of the data
// folder, so a restore on a later launch finds them. So are purchases charged
// but not yet confirmed: like a real store, it delivers them to the listener
// again each time it initialises, until the game confirms them. Entries of
// that file it cannot read are set aside with the whole file (kept as a copy
// named local_store.json.malformed-N, reported once) before it is written again.
class LocalStore final : public StoreSdk, public std::enable_shared_from_this<LocalStore> {
public:
    using ConfirmationHook = std::function<void(const Product& product, std::function<void(bool approved)> decide)>;

    LocalStore();

    engine::HookSlot<void(const Product& product, std::function<void(bool approved)> decide)> ConfirmationSheet{
        "LocalStore::ConfirmationSheet", "shop"};
    // How long a locally bought subscription runs.
    std::chrono::hours SubscriptionPeriod{24 * 7};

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

    static constexpr const char* FileName = "local_store.json";

private:
    void AddProduct(const ProductDefinition& definition);
    void Decide(const std::string& productId, bool approved);
    void DeliverPending();
    void Load();
    // False when nothing was written: a failed write, or a file that must not be overwritten.
    bool Save() const;
    static int64_t NowUnixSeconds();

    bool initialized = false;
    std::weak_ptr<Listener> listener;
    std::map<std::string, Product> products;
    std::vector<std::string> order;
    std::map<std::string, LocalStoreFile::Entry> owned;
    std::string purchasing;
    // Purchases charged and not yet confirmed by the game.
    std::map<std::string, LocalStoreFile::Entry> pending;
    std::map<std::string, double> prices;
    std::map<std::string, std::string> titles;
    double defaultPrice = 1.99;
    std::string currency = "USD";
    // Kept in the file, so transaction ids stay unique across launches.
    int64_t transactionCount = 0;
    // The file holds what could not be read nor set aside: it is never written over.
    bool fileHeld = false;
};

} // namespace sdk
