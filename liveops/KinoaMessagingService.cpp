/*
 * Registers message handlers with the LiveOps SDK and passes each received in-app message to the
 * in-game events manager through Deliver. The handlers find the service through its singleton when
 * they fire, so they capture nothing.
 */
#include "liveops/KinoaMessagingService.h"

#include "liveops/InGameEventsManager.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/liveops/KinoaSdk.h"

engine::Task<engine::Unit> KinoaMessagingService::InitializeAsync() {
    auto& kinoa = sdk::SdkRegistry::Kinoa();
    kinoa.InitializeMessaging(true);
    kinoa.SetMessageHandlers([](const sdk::InAppMessage& message) { KinoaMessagingService::Instance().OnCommandReceived(message); },
                             [](const std::vector<sdk::InAppMessagePtr>& messages) {
                                 KinoaMessagingService::Instance().OnInAppReceived(messages);
                             });
    initialized = true;
    // The task is already complete when returned: nothing here waits for the SDK.
    return engine::Task<engine::Unit>::FromResult({});
}

void KinoaMessagingService::OnInAppReceived(const std::vector<sdk::InAppMessagePtr>& messages) { Deliver(messages); }

// Messages that arrive while no manager exists are dropped; nothing is queued for later.
void KinoaMessagingService::Deliver(const std::vector<sdk::InAppMessagePtr>& messages) {
    for (const auto& message : messages) {
        // Looked up for each message: handling one may end the scene's objects.
        if (auto* manager = InGameEvents::InGameEventsManager::Instance()) manager->HandleKinoaInAppMessage(message);
    }
}
