/*
 * Forwards custom analytics events to the LiveOps event service, keeping no state of its own.
 */
#include "liveops/KinoaEventSink.h"

#include "liveops/KinoaGameEventsService.h"

void KinoaEventSink::SendCustomEvent(const std::string& name) { KinoaGameEventsService::Instance().SendCustomEvent(name); }

void KinoaEventSink::SendCustomEvent(const std::string& name, const std::string& key, const std::string& value) {
    // The text is wrapped as an analytics value before it goes to the service.
    KinoaGameEventsService::Instance().SendCustomEvent(name, key, AnalyticsParameters::Value(value));
}

void KinoaEventSink::SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    KinoaGameEventsService::Instance().SendCustomEvent(name, parameters);
}
