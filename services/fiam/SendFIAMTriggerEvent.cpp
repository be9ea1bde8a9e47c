/*
 * Logs one fixed analytics event with no parameters on request.
 */
#include "services/fiam/SendFIAMTriggerEvent.h"

#include "services/AnalyticsManager.h"

void SendFIAMTriggerEvent::SendEventManualTriggerFIAM() { AnalyticsManager::LogEvent(EventName); }
