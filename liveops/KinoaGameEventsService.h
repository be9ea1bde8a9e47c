#pragma once

#include "foundation/core/Common/Singleton.h"
#include "engine/tasks/Task.h"
#include "sdk/liveops/InAppMessage.h"
#include "services/AnalyticsParameters.h"

#include <string>

// Sends the LiveOps game events, each with the mirrored player state of that
// moment. Fire and forget: delivery is the SDK's business.
class KinoaGameEventsService : public Common::Singleton<KinoaGameEventsService> {
public:
    // The start-session event; the inbox messages of its answer go, in order,
    // to the in-game events. A failed answer changes nothing.
    engine::Task<engine::Unit> SendStartSessionEvent();
    void SendCustomEvent(const std::string& name);
    // The parameter is sent only when the key is neither empty nor blank.
    void SendCustomEvent(const std::string& name, const std::string& key, const AnalyticsParameters::Value& value);
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& customParams);
    // Dropped silently when the service has no currency for the code.
    void SendPaymentEvent(const std::string& productId, double amount, const std::string& isoCurrencyCode,
                          const std::string& inAppMessageId = {});
    void SendLevelUpEvent(int level);
    // Carries the state's level when it has one.
    void SendCollectedResourceEvent(const sdk::InAppMessage& message);
};
