/*
 * An in-memory store whose outcomes a test chooses. Requests are recorded in Calls, then Script
 * runs either the success or the failure branch, which reports to the listener or the given
 * callback. A test may also call DeliverPurchase and FailPurchase itself, the same methods the
 * scripted purchase ends in. Products live in a map with a separate list for their order, and
 * AddProduct is where both grow together.
 */
#include "sdk/store/FakeStore.h"

namespace sdk {
namespace {
nlohmann::json Definitions(const auto& definitions) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& d : definitions) out.push_back({d.Id, static_cast<int>(d.Type)});
    return out;
}
} // namespace

// The id is copied before the product is moved away. A replaced product keeps its place in order,
// so AllProducts lists each id once.
void FakeStore::AddProduct(Product product) {
    const std::string id = product.Definition.Id;
    if (products.count(id) == 0) order.push_back(id);
    products[id] = std::move(product);
}

StoreSdk::Product* FakeStore::MutableProduct(const std::string& productId) {
    auto it = products.find(productId);
    return it != products.end() ? &it->second : nullptr;
}

void FakeStore::Initialize(std::vector<ProductDefinition> catalogue, std::weak_ptr<Listener> storeListener) {
    Calls.Record("Initialize", {{"products", Definitions(catalogue)}});
    listener = std::move(storeListener);
    for (const auto& definition : catalogue) {
        // A product the test added earlier keeps its own price and title.
        if (products.count(definition.Id) > 0 || definition.Id.empty()) continue;
        Product product;
        product.Definition = definition;
        // to_string(0.99) is "0.990000", and its first four characters give "$0.99".
        product.Metadata = {"$" + std::to_string(DefaultPrice).substr(0, 4), DefaultPrice, Currency, definition.Id};
        AddProduct(product);
    }
    Script.Respond(
        "Initialize",
        [this] {
            // Set first, so the listener already finds the store initialized.
            initialized = true;
            if (auto l = listener.lock()) l->OnInitialized();
        },
        [this](const std::string& reason) {
            if (auto l = listener.lock()) l->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, reason);
        });
}

void FakeStore::InitiatePurchase(const std::string& productId) {
    Calls.Record("InitiatePurchase", {{"id", productId}});
    Script.Respond(
        "InitiatePurchase", [this, productId] { DeliverPurchase(productId); },
        [this, productId](const std::string& reason) { FailPurchase(productId, PurchaseFailureFromName(reason)); });
}

// Grants the receipt before asking the listener, so ProcessPurchase sees the finished product. An
// id the store does not know is added as a bare product first. Without a live listener the answer
// counts as Pending.
StoreSdk::PurchaseProcessingResult FakeStore::DeliverPurchase(const std::string& productId,
                                                              const std::string& transactionId) {
    Product* product = MutableProduct(productId);
    if (product == nullptr) {
        Product unknown;
        unknown.Definition.Id = productId;
        AddProduct(unknown);
        product = MutableProduct(productId);
    }
    product->HasReceipt = true;
    if (product->Receipt.empty()) product->Receipt = R"({"Store":"Fake","Payload":""})";
    // The counter moves only when the id is made here: "coins" delivered first becomes
    // "fake-coins-1", and a given id leaves the count alone.
    product->TransactionId =
        transactionId.empty() ? "fake-" + productId + "-" + std::to_string(++deliveries) : transactionId;
    auto l = listener.lock();
    PurchaseProcessingResult result = l ? l->ProcessPurchase(*product) : PurchaseProcessingResult::Pending;
    Answers[productId] = result;
    if (result == PurchaseProcessingResult::Pending) pending.insert(productId);
    return result;
}

// Hands over a copy, or a product with just the id when the store has none, and does not add it.
void FakeStore::FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
    Product product;
    if (const Product* known = GetProduct(productId)) product = *known;
    else product.Definition.Id = productId;
    if (auto l = listener.lock()) l->OnPurchaseFailed(product, reason);
}

void FakeStore::ConfirmPendingPurchase(const std::string& productId) {
    Calls.Record("ConfirmPendingPurchase", {{"id", productId}});
    pending.erase(productId);
}

void FakeStore::FetchAdditionalProducts(const std::set<ProductDefinition>& definitions, std::function<void()> onSuccess,
                                        std::function<void(InitializationFailureReason, const std::string&)> onFailed) {
    Calls.Record("FetchAdditionalProducts", {{"products", Definitions(definitions)}});
    Script.Respond(
        "FetchAdditionalProducts",
        [this, definitions, onSuccess] {
            for (const auto& definition : definitions) {
                if (products.count(definition.Id) > 0) continue;
                Product product;
                product.Definition = definition;
                product.Metadata = {"$0.99", DefaultPrice, Currency, definition.Id};
                AddProduct(product);
            }
            if (onSuccess) onSuccess();
        },
        [onFailed](const std::string& reason) {
            if (onFailed) onFailed(InitializationFailureReason::NoProductsAvailable, reason);
        });
}

const StoreSdk::Product* FakeStore::GetProduct(const std::string& productId) const {
    auto it = products.find(productId);
    return it != products.end() ? &it->second : nullptr;
}

std::vector<StoreSdk::Product> FakeStore::AllProducts() const {
    std::vector<Product> out;
    // at() finds each id, because AddProduct puts it in both containers.
    for (const auto& id : order) out.push_back(products.at(id));
    return out;
}

// Only reports the outcome; a test that wants purchases redelivered calls DeliverPurchase itself.
void FakeStore::RestoreTransactions(std::function<void(bool, const std::string&)> onDone) {
    Calls.Record("RestoreTransactions");
    Script.Respond(
        "RestoreTransactions", [onDone] { if (onDone) onDone(true, ""); },
        [onDone](const std::string& reason) { if (onDone) onDone(false, reason); });
}

std::optional<StoreSdk::SubscriptionInfo> FakeStore::GetSubscriptionInfo(const std::string& productId) const {
    auto it = SubscriptionInfos.find(productId);
    if (it == SubscriptionInfos.end()) return std::nullopt;
    return it->second;
}

} // namespace sdk
