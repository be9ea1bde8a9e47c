/*
 * Gives store tests a base that runs the shop's store code against a fake store and records its
 * effects. The constructor puts lambdas into static hooks for the player record, the purchase
 * feedback and the payment event; they write to the fixture's vectors and read its flags at the
 * time of the call. A test prepares design data and store scripts, calls StartStore, then adds
 * products and buys.
 */
#pragma once

#include "foundation/core/Broadcaster.h"
#include "foundation/design/DesignData.h"
#include "services/SeamsTestFixture.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/PurchaseHandler.h"
#include "shop/ShopSeams.h"
#include "services/AdjustEventId.h"
#include "services/AdjustTokens.h"
#include "foundation/time/StoreSubscriptionHooks.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"

#include <any>

namespace shop_tests {

// A started store manager on the fake store, the player record's grant and
// ad-removal test installed as recording stand-ins, and every purchase-flow
// outcome recorded in order.
class StoreFixture : public seams_tests::SeamsFixture {
protected:
    StoreFixture() {
        Darvost::Services::AppLovinManager::ResetForTests();
        PlayerRecordOperations::AddItem = [this](const Design::Item& item, float bonus) {
            granted.push_back(item);
            bonuses.push_back(bonus);
            steps.push_back("grant");
            // Granting ad removal flips the flag that IsNoAdsActivated reports, so code that asks
            // afterwards sees the purchase.
            if (item.Id == Design::ItemId::NoAds) noAds = true;
        };
        PlayerRecordOperations::IsNoAdsActivated = [this] { return noAds; };
        PlayerRecordOperations::HasBoughtIap = [this] { return boughtBefore; };
        PlayerRecordOperations::RemoveCoupon = [this](const std::string& id) { removedCoupons.push_back(id); };
        PurchaseFeedback::ShowWaitOverlay = [this] { steps.push_back("wait"); };
        PurchaseFeedback::HideWaitOverlay = [this] { steps.push_back("end_wait"); };
        PurchaseFeedback::ShowNotice = [this](const std::string& text) { steps.push_back("notice:" + text); };
        PurchaseHandler::LiveOpsPaymentEvent = [this](const std::string& id, double amount, const std::string& currency) {
            payments.push_back(id + "|" + currency);
            steps.push_back("payment");
        };
    }
    ~StoreFixture() override {
        // These hooks are static and outlive the fixture, while their lambdas point into it, so
        // they are cleared before its members go.
        PurchaseFeedback::Reset();
        PurchaseHandler::LiveOpsPaymentEvent = nullptr;
        IAPDataManager::DeveloperAdsSwitch = nullptr;
        IAPDataManager::OnNoAdsPurchased.Clear();
        Darvost::Services::AppLovinManager::ResetForTests();
    }

    // The frame stepped here lets the manager start and initialise the store, so a scripted answer
    // to Initialize must be in place before the call.
    IAPManager& StartStore() {
        manager = &Create("Store").AddComponent<IAPManager>();
        driver.Step();
        return *manager;
    }

    static sdk::StoreSdk::Product Product(const std::string& id, sdk::StoreSdk::ProductType type, double price = 1.99) {
        sdk::StoreSdk::Product product;
        product.Definition = {id, type};
        // The label keeps four characters of the price: 1.99 becomes 1.990000 and then $1.99. That
        // fits prices below 10.
        product.Metadata = {"$" + std::to_string(price).substr(0, 4), price, "USD", id};
        return product;
    }

    static Design::ShopItem Item(const std::string& id, const std::string& productId, std::vector<Design::Item> rewards) {
        Design::ShopItem item;
        item.Id = id;
        item.AndroidProductId = productId;
        item.ItemsReward = std::move(rewards);
        return item;
    }

    IAPManager* manager = nullptr;
    std::vector<Design::Item> granted;
    std::vector<float> bonuses;
    // Several hooks share this list, so a test can check the order of overlay, grant, payment and
    // notice.
    std::vector<std::string> steps;
    std::vector<std::string> removedCoupons;
    std::vector<std::string> payments;
    bool noAds = false;
    bool boughtBefore = false;
};

} // namespace shop_tests
