/*
 * Passes each game event to the registered Kinoa SDK together with the player state held by
 * KinoaPlayerStateService, so a change to that state must be made before the event is sent. The
 * session start is the one event whose answer is used here: its inbox messages go to
 * KinoaMessagingService before the returned task completes.
 */
#include "liveops/KinoaGameEventsService.h"

#include "liveops/KinoaMessagingService.h"
#include "liveops/KinoaPlayerStateService.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

#include <algorithm>
#include <exception>
#include <cctype>

namespace {
const KinoaPlayerState& State() { return KinoaPlayerStateService::Instance().PlayerState; }

// An empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which non-ASCII bytes can
// give.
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
    // With a blank key the event still goes out, carrying an empty object.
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
    // No event is sent without a converted currency; the raw code is not used as a fallback.
    if (!kinoa.TryConvertCurrency(isoCurrencyCode, currency)) return;
    kinoa.SendPaymentEvent({productId, amount, currency, inAppMessageId}, State());
}

void KinoaGameEventsService::SendLevelUpEvent(int level) { sdk::SdkRegistry::Kinoa().SendLevelUpEvent(level, State()); }

engine::Task<engine::Unit> KinoaGameEventsService::SendStartSessionEvent() {
    engine::TaskSource<engine::Unit> done;
    sdk::SdkRegistry::Kinoa().SendSessionStartEventAsync(State()).Then([done](const auto& task) mutable {
        if (!task.Succeeded()) {
            done.TrySetError(task.Error());
            return;
        }
        const auto& response = task.Result();
        try {
            // An unsuccessful or empty answer is not an error: nothing is delivered and the task
            // still succeeds, so the start-up goes on.
            if (response.IsSuccessful() && response.Data) KinoaMessagingService::Deliver(response.Data->InboxMessages);
        } catch (const std::exception& e) {
            // Faults the start-up; the messages after it are not handled.
            done.TrySetError(e.what());
            return;
        }
        done.TrySetResult({});
    });
    return done.GetTask();
}

void KinoaGameEventsService::SendCollectedResourceEvent(const sdk::InAppMessage& message) {
    const KinoaPlayerState& state = State();
    sdk::SdkRegistry::Kinoa().SendCollectedResourceEvent({message.Uuid, message.MessageId, state.Level}, state);
}
