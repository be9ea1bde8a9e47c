/*
 * Passes the game's purchases, events and ad revenue on to the Adjust SDK. Awake registers the
 * component and fills in the app token, and Initialize then starts the SDK with it, so Awake has
 * to come first unless the token was set on the object. The reporting methods are static and go
 * straight to the registry's SDK object without needing the component. Event reports with an empty
 * token are dropped.
 */
#include "services/AdjustManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "sdk/attribution/AdjustSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/core/SecretFingerprint.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <exception>

namespace {
// to_chars gives the shortest text that reads back as the same double, with a point in any locale:
// 1.99 becomes "1.99". Such text fits well within 64 characters.
std::string DecimalText(double value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A member read as JSON text, or null when it is not text.
nlohmann::json ParseMember(const nlohmann::json& object, const char* member) {
    // A null result is safe to pass on, as this check and the one in TextMember turn it into null
    // or empty text further down the chain.
    if (!object.is_object()) return nullptr;
    auto it = object.find(member);
    if (it == object.end() || !it->is_string()) return nullptr;
    engine::JsonRead read = engine::ReadEmbeddedJson(*it);
    return read ? std::move(*read.Value) : nlohmann::json();
}

std::string TextMember(const nlohmann::json& object, const char* member) {
    if (!object.is_object()) return {};
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

void AdjustManager::Awake() {
    instance = this;
    // A token already set on the object wins over the settings.
    if (AndroidAppToken.empty()) AndroidAppToken = sdk::SdkSettings::Text(sdk::SdkSettings::Load("attribution"), "AndroidAppToken");
}

void AdjustManager::Initialize() {
    AppToken = AndroidAppToken;
    sdk::AdjustSdk::Config config;
    config.AppToken = AppToken;
    config.Environment = "production";
    config.LogLevel = "verbose";
    config.SendInBackground = true;
    config.LaunchDeferredDeeplink = true;
    sdk::SdkRegistry::Adjust().Start(config);
}

void AdjustManager::LogEvent(const std::string& eventToken) {
    if (eventToken.empty()) return;
    // Tokens are settings of the build; the log gets a fingerprint only.
    engine::Log::Info("[AdjustManager] LogEvent: " + sdk::SecretFingerprint::Of(eventToken));
    sdk::SdkRegistry::Adjust().TrackEvent({eventToken, {}});
}

void AdjustManager::LogEvent(const std::string& eventToken, const std::vector<std::string>& parameters) {
    if (eventToken.empty()) return;
    // An odd count is logged but the event still goes out: with three entries, the first two form
    // one pair and the third is left off.
    if (parameters.size() % 2 != 0)
        engine::Log::Error("Number of parameters much be even, with first one being the key, second one being the "
                           "value, and so on");
    sdk::AdjustSdk::Event event{eventToken, {}};
    for (size_t i = 0; i + 1 < parameters.size(); i += 2) event.PartnerParameters.emplace_back(parameters[i], parameters[i + 1]);
    sdk::SdkRegistry::Adjust().TrackEvent(event);
}

void AdjustManager::LogPurchase(const sdk::StoreSdk::Product&, const std::string& adjustToken) {
    // Reported here because LogEvent would drop an empty token without a word.
    if (adjustToken.empty()) {
        engine::Log::Error("[AdjustManager] LogPurchase: adjustToken is empty");
        return;
    }
    LogEvent(adjustToken);
}

void AdjustManager::LogPurchaseSubscription(const sdk::StoreSdk::Product& product, const std::string& purchaseDate) {
    // A failure while building or sending the report is logged and goes no further, so it can't
    // interrupt the caller's purchase handling.
    try {
        std::string signature;
        std::string purchaseToken;
        // A store receipt is outside text like any other.
        engine::JsonRead read = engine::ReadBoundedJson(product.Receipt);
        const nlohmann::json receipt = read ? std::move(*read.Value) : nlohmann::json();
        // The receipt is JSON nested as text: "Payload" holds a JSON text with "signature" and
        // "json", and "json" is again a JSON text, with "purchaseToken". If a level is missing or
        // unreadable, the fields below it stay empty and the subscription is still reported.
        auto payload = ParseMember(receipt, "Payload");
        if (payload.is_object()) {
            signature = TextMember(payload, "signature");
            purchaseToken = TextMember(ParseMember(payload, "json"), "purchaseToken");
        }
        sdk::AdjustSdk::PlayStoreSubscription subscription;
        subscription.Price = DecimalText(product.Metadata.LocalizedPrice);
        subscription.Currency = product.Metadata.IsoCurrencyCode;
        subscription.ProductId = product.Definition.Id;
        subscription.OrderId = product.TransactionId;
        subscription.Signature = signature;
        subscription.PurchaseToken = purchaseToken;
        subscription.PurchaseTime = purchaseDate;
        sdk::SdkRegistry::Adjust().TrackPlayStoreSubscription(subscription);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdjustManager] LogPurchaseSubscription: ") + e.what());
    }
}

void AdjustManager::LogAdRevenue(const sdk::AdMediationSdk::AdInfo& adInfo) {
    // The revenue is passed on unconverted and labelled as US dollars.
    sdk::SdkRegistry::Adjust().TrackAdRevenue(
        {"applovin_max_sdk", adInfo.Revenue, "USD", adInfo.NetworkName, adInfo.AdUnitIdentifier, adInfo.Placement});
}

void AdjustManager::LogAdRevenue(const sdk::InGameAdsSdk::AdValue& adValue) {
    // Computed in single precision, as the ad SDK's value is.
    const float revenue = static_cast<float>(adValue.ValueMicros) / 1000000.f;
    sdk::SdkRegistry::Adjust().TrackAdRevenue({"admob_sdk", static_cast<double>(revenue), adValue.CurrencyCode, {}, {}, {}});
}
