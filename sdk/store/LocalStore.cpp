/*
 * A store without a payment service: purchases are approved on the spot or by ConfirmationSheet,
 * and kept in a local file. Initialize loads the file, registers the catalogue, announces itself
 * and redelivers what is still pending. InitiatePurchase checks and reserves the single purchase
 * slot, and Decide saves the entry, then gives it to the listener. The entry stays in pending
 * until the game answers Complete or calls ConfirmPendingPurchase, so it can arrive more than
 * once. owned, pending and transactionCount are saved together, and fileHeld stops saving when the
 * old file could not be moved aside.
 */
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

// USD gives "$1.50" and others "1.50 EUR"; snprintf cuts an overlong currency name at the buffer's
// end.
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
    if (auto it = settings.find("Titles"); it != settings.end() && it->is_object())
        for (auto title = it->begin(); title != it->end(); ++title)
            if (title->is_string()) titles[title.key()] = title->get<std::string>();
}

// Uses the game's clock while a runtime exists, so purchase times and subscription expiry follow
// the same time; otherwise the system clock.
int64_t LocalStore::NowUnixSeconds() {
    engine::Runtime* runtime = engine::Runtime::Current();
    auto now = runtime != nullptr ? runtime->Clock().UtcNow() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

// Adding a known id again refreshes its details but keeps its place in order. The price and title
// come from the settings, or else from defaultPrice and the id itself.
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
    auto title = titles.find(definition.Id);
    product.Metadata.LocalizedTitle = title != titles.end() ? title->second : definition.Id;
    // Needs owned to be loaded already. A consumable gets no receipt here; its purchase, if
    // unconfirmed, comes through DeliverPending.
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
        // The order matters: AddProduct reads owned, DeliverPending looks products up, and the
        // listener hears OnInitialized before any redelivered purchase.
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
        // Locked again for each entry, since a callback may drop the listener; what is left stays
        // pending for the next start.
        auto l = listener.lock();
        if (!l) return;
        // The listener may have confirmed this one while handling an earlier entry.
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
    // Failures are also sent later, not from inside InitiatePurchase, and carry a copy of the
    // product or one with just the id.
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
    // One purchase at a time, and none for a product still waiting for confirmation: a second
    // entry would replace the first in pending.
    if (!purchasing.empty() || pending.count(productId) > 0) return fail(PurchaseFailureReason::ExistingPurchasePending);
    const Product* product = GetProduct(productId);
    if (product == nullptr || !product->AvailableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    purchasing = productId;
    Product shown = *product;
    // Goes through the scheduler, so Decide does not run inside the sheet's own call, and does
    // nothing if the store is gone.
    auto decide = [self, productId](bool approved) {
        SdkScheduler::Soon([self, productId, approved] {
            if (auto store = self.lock()) store->Decide(productId, approved);
        });
    };
    if (ConfirmationSheet) ConfirmationSheet(shown, decide);
    else decide(true);
}

void LocalStore::Decide(const std::string& productId, bool approved) {
    // The first answer clears purchasing, so a second one from the same sheet finds no match.
    if (purchasing != productId) return;
    // Cleared before the listener is called, so it may start another purchase from its callback.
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
    // With 4 transactions so far at second 1700000000 this gives "local-1700000000-5"; the saved
    // count keeps two purchases in one second apart.
    const std::string transactionId = "local-" + std::to_string(now) + "-" + std::to_string(transactionCount + 1);
    nlohmann::json payload{{"orderId", transactionId},
                           {"productId", productId},
                           {"purchaseTime", now * 1000},
                           {"purchaseToken", transactionId}};
    // Payload is JSON text holding JSON text, so a reader parses three times: the receipt, its
    // Payload, then the "json" inside.
    nlohmann::json receipt{{"Store", "LocalStore"},
                           {"TransactionID", transactionId},
                           {"Payload", nlohmann::json{{"json", payload.dump()}, {"signature", ""}}.dump()}};
    const LocalStoreFile::Entry entry{product.Definition.Type, receipt.dump(), transactionId, now};
    // Buying a subscription again overwrites its owned entry, so undoing needs the old map.
    // pending needs no copy, since InitiatePurchase refuses an id already there.
    const auto ownedBefore = owned;
    if (product.Definition.Type != ProductType::Consumable) owned[productId] = entry;
    pending[productId] = entry;
    ++transactionCount;
    // The charge is on file before the game hears of it: a game killed now gets it again at its next start.
    // A charge that cannot be kept is not made.
    if (!Save()) {
        owned = ownedBefore;
        pending.erase(productId);
        --transactionCount;
        engine::Log::Warning("[LocalStore] Decide: the purchase of " + productId + " could not be kept, so it is not charged");
        if (l) l->OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    // Changed only after the save, so a refused purchase leaves the product without a new receipt.
    product.TransactionId = transactionId;
    product.Receipt = entry.Receipt;
    product.HasReceipt = true;
    // With no listener the purchase stays pending and is delivered after the next Initialize.
    PurchaseProcessingResult result = l ? l->ProcessPurchase(product) : PurchaseProcessingResult::Pending;
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(productId);
}

// An id that is not pending is ignored without a write, so a second confirmation does nothing.
void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
    if (pending.erase(productId) == 0) return;
    auto it = products.find(productId);
    if (it != products.end() && it->second.Definition.Type == ProductType::Consumable) {
        // A consumable is used up once confirmed; other types keep the receipt and their entry in
        // owned.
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

// Delivers nothing itself: AddProduct has already given owned products their receipts.
void LocalStore::RestoreTransactions(std::function<void(bool, const std::string&)> onDone) {
    if (!onDone) return;
    const bool ready = initialized;
    SdkScheduler::Soon([onDone, ready] { onDone(ready, ready ? "" : "Store is not initialized"); });
}

// Only an owned product now registered as a subscription has info. It runs from the saved purchase
// time for SubscriptionPeriod: bought at second 1000 with a period of 500, it is still active at
// 1499 and expired at 1500.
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
    // Signed 64-bit nanoseconds end in 2262, so this cap leaves room to add the period.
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

// Starts from an empty state, which is what remains when there is no text or the file is
// unreadable. Malformed entries cost only themselves.
void LocalStore::Load() {
    owned.clear();
    pending.clear();
    transactionCount = 0;
    fileHeld = false;
    const std::filesystem::path path = engine::DataFolder::File(FileName);
    auto text = engine::FileSystem::ReadAll(path);
    if (!text) return;
    LocalStoreFile::ReadResult read = LocalStoreFile::Read(*text);
    if (!read.Unreadable.empty()) {
        engine::Log::Warning("[LocalStore] Load: local_store.json is not readable (" + read.Unreadable + "), kept aside");
        // If the move fails, the file is still in place and Save refuses to write over it, so
        // Decide turns purchases down.
        fileHeld = !engine::FileSystem::MoveAside(path, "unreadable");
        return;
    }
    owned = std::move(read.Read.Owned);
    pending = std::move(read.Read.Pending);
    transactionCount = read.Read.Transactions;
    if (read.Malformed == 0) return;
    // The file as it was is kept whole; the store goes on with what it could read.
    const auto aside = engine::FileSystem::MoveAside(path, "malformed");
    engine::Log::Warning("[LocalStore] Load: " + std::to_string(read.Malformed) +
                         " malformed entries of local_store.json left out; the file is kept as " +
                         (aside ? aside->filename().string() : std::string("it was (it could not be moved)")));
    if (!aside) {
        fileHeld = true;
        return;
    }
    // The original was moved away, so the readable entries must be written back or the next start
    // would find no file.
    Save();
}

bool LocalStore::Save() const {
    if (fileHeld) {
        engine::Log::Warning("[LocalStore] Save: local_store.json holds entries that could not be set aside; not overwritten");
        return false;
    }
    return engine::FileSystem::WriteAtomic(engine::DataFolder::File(FileName),
                                           LocalStoreFile::Write({owned, pending, transactionCount}));
}

} // namespace sdk
