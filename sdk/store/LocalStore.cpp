#include "sdk/store/LocalStore.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Runtime.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace sdk {
namespace {
constexpr const char* StoreFile = "local_store.json";

// A member of the wrong kind reads as absent rather than stopping the load.
std::string TextOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
int64_t NumberOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string PriceText(double price, const std::string& currency) {
    char text[48];
    if (currency == "USD") std::snprintf(text, sizeof text, "$%.2f", price);
    else std::snprintf(text, sizeof text, "%.2f %s", price, currency.c_str());
    return text;
}
} // namespace

LocalStore::LocalStore() {
    auto settings = SdkSettings::Load("store");
    defaultPrice = SdkSettings::Number(settings, "DefaultPrice", defaultPrice);
    if (auto text = SdkSettings::Text(settings, "Currency"); !text.empty()) currency = text;
    if (auto it = settings.find("Prices"); it != settings.end() && it->is_object())
        for (auto price = it->begin(); price != it->end(); ++price)
            if (price->is_number()) prices[price.key()] = price->get<double>();
}

int64_t LocalStore::NowUnixSeconds() {
    engine::Runtime* runtime = engine::Runtime::Current();
    auto now = runtime != nullptr ? runtime->Clock().UtcNow() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void LocalStore::AddProduct(const ProductDefinition& definition) {
    if (definition.Id.empty()) return;
    if (products.count(definition.Id) == 0) order.push_back(definition.Id);
    Product& product = products[definition.Id];
    product.Definition = definition;
    product.AvailableToPurchase = true;
    auto price = prices.find(definition.Id);
    product.Metadata.LocalizedPrice = price != prices.end() ? price->second : defaultPrice;
    product.Metadata.IsoCurrencyCode = currency;
    product.Metadata.LocalizedPriceString = PriceText(product.Metadata.LocalizedPrice, currency);
    product.Metadata.LocalizedTitle = definition.Id;
    if (auto it = owned.find(definition.Id); it != owned.end() && definition.Type != ProductType::Consumable) {
        product.HasReceipt = true;
        product.Receipt = it->second.Receipt;
        product.TransactionId = it->second.TransactionId;
    }
}

void LocalStore::Initialize(std::vector<ProductDefinition> catalogue, std::weak_ptr<Listener> storeListener) {
    listener = std::move(storeListener);
    std::weak_ptr<LocalStore> self = weak_from_this();
    SdkScheduler::Soon([self, catalogue = std::move(catalogue)] {
        auto store = self.lock();
        if (!store) return;
        store->Load();
        for (const auto& definition : catalogue) store->AddProduct(definition);
        store->initialized = true;
        if (auto l = store->listener.lock()) l->OnInitialized();
        store->DeliverPending();
    });
}

void LocalStore::DeliverPending() {
    // A copy: an answer of Complete confirms, and so changes the list, while we go.
    const auto waiting = pending;
    for (const auto& [productId, entry] : waiting) {
        auto l = listener.lock();
        if (!l) return;
        if (pending.count(productId) == 0) continue;
        Product product;
        if (auto it = products.find(productId); it != products.end()) {
            it->second.HasReceipt = true;
            it->second.Receipt = entry.Receipt;
            it->second.TransactionId = entry.TransactionId;
            product = it->second;
        } else {
            // Bought under a catalogue this launch does not register; still the player's.
            product.Definition = {productId, entry.Type};
            product.AvailableToPurchase = false;
            product.HasReceipt = true;
            product.Receipt = entry.Receipt;
            product.TransactionId = entry.TransactionId;
        }
        if (l->ProcessPurchase(product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(productId);
    }
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    std::weak_ptr<LocalStore> self = weak_from_this();
    auto fail = [self, productId](PurchaseFailureReason reason) {
        SdkScheduler::Soon([self, productId, reason] {
            auto store = self.lock();
            if (!store) return;
            Product product;
            if (const Product* known = store->GetProduct(productId)) product = *known;
            else product.Definition.Id = productId;
            if (auto l = store->listener.lock()) l->OnPurchaseFailed(product, reason);
        });
    };
    if (!initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!purchasing.empty() || pending.count(productId) > 0) return fail(PurchaseFailureReason::ExistingPurchasePending);
    const Product* product = GetProduct(productId);
    if (product == nullptr || !product->AvailableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    purchasing = productId;
    Product shown = *product;
    auto decide = [self, productId](bool approved) {
        SdkScheduler::Soon([self, productId, approved] {
            if (auto store = self.lock()) store->Decide(productId, approved);
        });
    };
    if (ConfirmationSheet) ConfirmationSheet(shown, decide);
    else decide(true);
}

void LocalStore::Decide(const std::string& productId, bool approved) {
    if (purchasing != productId) return;
    purchasing.clear();
    auto it = products.find(productId);
    if (it == products.end()) return;
    Product& product = it->second;
    auto l = listener.lock();
    if (!approved) {
        if (l) l->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        return;
    }
    const int64_t now = NowUnixSeconds();
    product.TransactionId = "local-" + std::to_string(now) + "-" + std::to_string(++transactionCount);
    nlohmann::json payload{{"orderId", product.TransactionId},
                           {"productId", productId},
                           {"purchaseTime", now * 1000},
                           {"purchaseToken", product.TransactionId}};
    nlohmann::json receipt{{"Store", "LocalStore"},
                           {"TransactionID", product.TransactionId},
                           {"Payload", nlohmann::json{{"json", payload.dump()}, {"signature", ""}}.dump()}};
    product.Receipt = receipt.dump();
    product.HasReceipt = true;
    if (product.Definition.Type != ProductType::Consumable) owned[productId] = {product.Receipt, product.TransactionId, now};
    pending[productId] = {product.Definition.Type, product.Receipt, product.TransactionId, now};
    // The charge is on file before the game hears of it: a game killed now gets it again at its next start.
    Save();
    PurchaseProcessingResult result = l ? l->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(productId);
}

void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
    if (pending.erase(productId) == 0) return;
    auto it = products.find(productId);
    if (it != products.end() && it->second.Definition.Type == ProductType::Consumable) {
        it->second.HasReceipt = false;
        it->second.Receipt.clear();
    }
    Save();
}

void LocalStore::FetchAdditionalProducts(const std::set<ProductDefinition>& definitions,
                                         std::function<void()> onSuccess,
                                         std::function<void(InitializationFailureReason, const std::string&)> onFailed) {
    if (!initialized || definitions.empty()) {
        const bool ready = initialized;
        if (onFailed)
            SdkScheduler::Soon([onFailed, ready] {
                onFailed(ready ? InitializationFailureReason::NoProductsAvailable
                               : InitializationFailureReason::PurchasingUnavailable,
                         ready ? "No products to fetch" : "Store is not initialized");
            });
        return;
    }
    for (const auto& definition : definitions) AddProduct(definition);
    if (onSuccess) SdkScheduler::Soon(std::move(onSuccess));
}

const StoreSdk::Product* LocalStore::GetProduct(const std::string& productId) const {
    auto it = products.find(productId);
    return it != products.end() ? &it->second : nullptr;
}

std::vector<StoreSdk::Product> LocalStore::AllProducts() const {
    std::vector<Product> out;
    for (const auto& id : order) out.push_back(products.at(id));
    return out;
}

void LocalStore::RestoreTransactions(std::function<void(bool, const std::string&)> onDone) {
    if (!onDone) return;
    const bool ready = initialized;
    SdkScheduler::Soon([onDone, ready] { onDone(ready, ready ? "" : "Store is not initialized"); });
}

std::optional<StoreSdk::SubscriptionInfo> LocalStore::GetSubscriptionInfo(const std::string& productId) const {
    auto product = products.find(productId);
    auto bought = owned.find(productId);
    if (product == products.end() || bought == owned.end() ||
        product->second.Definition.Type != ProductType::Subscription)
        return std::nullopt;
    SubscriptionInfo info;
    info.ProductId = productId;
    // The file may say anything; a time the clock cannot hold (it counts nanoseconds) would overflow it.
    constexpr int64_t Year2200 = 7258118400;
    const int64_t purchased = std::clamp<int64_t>(bought->second.PurchaseUnixSeconds, 0, Year2200);
    info.PurchaseDate = std::chrono::system_clock::time_point(std::chrono::seconds(purchased));
    info.ExpireDate = info.PurchaseDate + SubscriptionPeriod;
    auto now = std::chrono::system_clock::time_point(std::chrono::seconds(NowUnixSeconds()));
    info.IsExpired = now >= info.ExpireDate;
    info.IsSubscribed = !info.IsExpired;
    info.RemainingTime = info.IsExpired ? std::chrono::seconds(0)
                                        : std::chrono::duration_cast<std::chrono::seconds>(info.ExpireDate - now);
    return info;
}

void LocalStore::Load() {
    owned.clear();
    pending.clear();
    transactionCount = 0;
    auto text = engine::FileSystem::ReadAll(engine::DataFolder::File(StoreFile));
    if (!text) return;
    auto json = engine::ReadBoundedJsonValue(*text);
    if (!json.is_object()) {
        engine::Log::Warning("[LocalStore] Load: local_store.json is not readable, kept aside");
        engine::FileSystem::MoveAside(engine::DataFolder::File(StoreFile), "unreadable");
        return;
    }
    auto readEntry = [](const nlohmann::json& entry, auto& out) {
        out.Receipt = TextOf(entry, "Receipt");
        out.TransactionId = TextOf(entry, "TransactionId");
        out.PurchaseUnixSeconds = NumberOf(entry, "PurchaseUnixSeconds");
    };
    // Files of earlier builds hold nothing but the owned products, by product id.
    const bool sectioned = json.contains("Owned") || json.contains("Pending");
    const nlohmann::json& ownedSection = sectioned ? json.value("Owned", nlohmann::json::object()) : json;
    if (ownedSection.is_object())
        for (auto it = ownedSection.begin(); it != ownedSection.end(); ++it)
            if (it->is_object()) readEntry(*it, owned[it.key()]);
    if (auto it = json.find("Pending"); sectioned && it != json.end() && it->is_object())
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            if (!entry->is_object()) continue;
            Pending& waiting = pending[entry.key()];
            readEntry(*entry, waiting);
            const int64_t type = NumberOf(*entry, "Type");
            waiting.Type = type == 1 ? ProductType::NonConsumable
                         : type == 2 ? ProductType::Subscription
                                     : ProductType::Consumable;
        }
    if (sectioned) transactionCount = NumberOf(json, "Transactions");
}

void LocalStore::Save() const {
    nlohmann::json ownedSection = nlohmann::json::object();
    for (const auto& [id, entry] : owned)
        ownedSection[id] = {{"Receipt", entry.Receipt},
                            {"TransactionId", entry.TransactionId},
                            {"PurchaseUnixSeconds", entry.PurchaseUnixSeconds}};
    nlohmann::json pendingSection = nlohmann::json::object();
    for (const auto& [id, entry] : pending)
        pendingSection[id] = {{"Type", static_cast<int>(entry.Type)},
                              {"Receipt", entry.Receipt},
                              {"TransactionId", entry.TransactionId},
                              {"PurchaseUnixSeconds", entry.PurchaseUnixSeconds}};
    nlohmann::json json{{"Owned", ownedSection}, {"Pending", pendingSection}, {"Transactions", transactionCount}};
    engine::FileSystem::WriteAtomic(engine::DataFolder::File(StoreFile), json.dump());
}

} // namespace sdk
