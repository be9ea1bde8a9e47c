/*
 * Forwards calls to whichever hooks are installed, testing each slot first so that an empty one is
 * never invoked.
 */
#include "foundation/config/RemoteConfigHooks.h"

#include "engine/core/Log.h"

void RemoteConfigHooks::Reset() {
    IsFirebaseReady = nullptr;
    LogEvent = nullptr;
    SetRvAdUnits = nullptr;
}

bool RemoteConfigHooks::CallIsFirebaseReady() { return IsFirebaseReady && IsFirebaseReady(); }

void RemoteConfigHooks::CallLogEvent(const std::string& eventName, const Parameters& parameters) {
    if (LogEvent) LogEvent(eventName, parameters);
}

void RemoteConfigHooks::CallSetRvAdUnits(const std::vector<std::string>& adUnits) {
    // Returning right after the hook runs keeps the warning, with its count of units, for an empty
    // slot.
    if (SetRvAdUnits) return SetRvAdUnits(adUnits);
    engine::Log::Warning("[GameConfigController] SetAdUnits: no rewarded-ad controller takes the " +
                         std::to_string(adUnits.size()) + " remote ad units");
}
