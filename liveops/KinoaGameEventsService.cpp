#include "liveops/KinoaGameEventsService.h"

#include "liveops/KinoaPlayerStateService.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

#include <algorithm>
#include <cctype>

namespace {
const KinoaPlayerState& State() { return KinoaPlayerStateService::Instance().PlayerState; }

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

void KinoaGameEventsService::SendCustomEvent(const std::string& name) {
    sdk::SdkRegistry::Kinoa().SendCustomEvent(name, nlohmann::ordered_json::object(), State());
}

void KinoaGameEventsService::SendCustomEvent(const std::string& name, const std::string& key,
                                             const AnalyticsParameters::Value& value) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    if (!IsBlank(key)) parameters[key] = AnalyticsParameters::JsonOf(value);
    sdk::SdkRegistry::Kinoa().SendCustomEvent(name, parameters, State());
}

void KinoaGameEventsService::SendCustomEvent(const std::string& name, const AnalyticsParameters& customParams) {
    sdk::SdkRegistry::Kinoa().SendCustomEvent(name, customParams.ToJson(), State());
}

void KinoaGameEventsService::SendPaymentEvent(const std::string& productId, double amount,
                                              const std::string& isoCurrencyCode, const std::string& inAppMessageId) {
    auto& kinoa = sdk::SdkRegistry::Kinoa();
    std::string currency;
    if (!kinoa.TryConvertCurrency(isoCurrencyCode, currency)) return;
    kinoa.SendPaymentEvent({productId, amount, currency, inAppMessageId}, State());
}

void KinoaGameEventsService::SendLevelUpEvent(int level) { sdk::SdkRegistry::Kinoa().SendLevelUpEvent(level, State()); }
