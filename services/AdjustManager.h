#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/ads/AdMediationSdk.h"
#include "sdk/ads/InGameAdsSdk.h"
#include "sdk/store/StoreSdk.h"

#include <string>
#include <vector>

// Attribution through Adjust: the SDK's start, events by token (with partner
// parameters), purchase and subscription reports and ad revenue. Tokens are
// build settings (settings/attribution.json) and never reach the log.
class AdjustManager : public engine::Component {
public:
    static AdjustManager* Instance() { return instance.Get(); }

    // Read from the build settings when the component is created, unless set on the object.
    std::string AndroidAppToken;
    std::string AppToken;

    void Initialize();

    static void LogEvent(const std::string& eventToken);
    // Partner parameters as key, value, key, value ...; a lone last entry is dropped.
    static void LogEvent(const std::string& eventToken, const std::vector<std::string>& parameters);
    static void LogPurchase(const sdk::StoreSdk::Product& product, const std::string& adjustToken);
    // `purchaseDate` is Unix seconds as decimal text.
    static void LogPurchaseSubscription(const sdk::StoreSdk::Product& product, const std::string& purchaseDate);
    static void LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo);
    static void LogAdRevenue(const sdk::InGameAdsSdk::AdValue& adValue);

protected:
    void Awake() override;
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    inline static engine::Weak<AdjustManager> instance;
};
