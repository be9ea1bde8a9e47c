#include "liveops/LiveOpsSeams.h"

#include "foundation/userdata/PlayerStateMirror.h"
#include "liveops/KinoaEventSink.h"
#include "liveops/KinoaGameEventsService.h"
#include "liveops/KinoaIntegration.h"
#include "liveops/KinoaPlayerStateMirror.h"
#include "services/AnalyticsManager.h"
#include "services/DarvostServices.h"
#include "shop/PurchaseHandler.h"

#include <memory>

void LiveOpsSeams::Install() {
    AnalyticsManager::SetLiveOpsSink(std::make_shared<KinoaEventSink>());
    DarvostServices::UANetworkHandler = [](const std::string& network) {
        KinoaIntegration::Instance().UpdateUANetwork(network);
    };
    PlayerStateMirror::Install(std::make_shared<KinoaPlayerStateMirror>());
    PurchaseHandler::LiveOpsPaymentEvent = [](const std::string& productId, double amount, const std::string& currency) {
        KinoaGameEventsService::Instance().SendPaymentEvent(productId, amount, currency);
    };
}

void LiveOpsSeams::Uninstall() {
    AnalyticsManager::SetLiveOpsSink(nullptr);
    DarvostServices::UANetworkHandler = nullptr;
    PlayerStateMirror::Reset();
    PurchaseHandler::LiveOpsPaymentEvent = nullptr;
}
