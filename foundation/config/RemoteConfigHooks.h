#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the remote-configuration holder needs from the services above it:
// Firebase's readiness, the analytics event of a finished fetch and the
// rewarded-ad controller that takes the remote ad units. The services install
// them at start-up; until then Firebase reads as not ready (the holder waits),
// events are dropped and ad units are only logged.
class RemoteConfigHooks {
public:
    using Parameter = std::variant<std::string, float>;
    using Parameters = std::vector<std::pair<std::string, Parameter>>;

    static inline engine::HookSlot<bool()> IsFirebaseReady{"RemoteConfigHooks::IsFirebaseReady", "services"};
    static inline engine::HookSlot<void(const std::string& eventName, const Parameters& parameters)> LogEvent{
        "RemoteConfigHooks::LogEvent", "services"};
    static inline engine::HookSlot<void(const std::vector<std::string>& adUnits)> SetRvAdUnits{
        "RemoteConfigHooks::SetRvAdUnits", "services"};

    static void Reset();

    static bool CallIsFirebaseReady();
    static void CallLogEvent(const std::string& eventName, const Parameters& parameters);
    static void CallSetRvAdUnits(const std::vector<std::string>& adUnits);
};
