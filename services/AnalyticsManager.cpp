/*
 * Passes every event to four sinks in turn, each inside its own Guarded call, so an exception in
 * one is logged and the next sink still gets the event. The LogEvent overloads differ in how they
 * shape the parameters for each sink. The LiveOps sink is looked up again for each event, so
 * installing or replacing it takes effect from the next one.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "sdk/analytics/ByteBrewSdk.h"
#include "sdk/analytics/GameAnalyticsSdk.h"
#include "sdk/core/SdkRegistry.h"
#include "services/ByteBrewManager.h"
#include "services/FirebaseManager.h"
#include "services/ILiveOpsEventSink.h"

#include <exception>
#include <functional>

namespace {
std::shared_ptr<ILiveOpsEventSink>& InstalledSink() {
    // Created on first use, so installing and reading the sink do not depend on the initialization
    // order of other statics.
    static std::shared_ptr<ILiveOpsEventSink> sink;
    return sink;
}

// One sink's share of an event; its failure is logged and goes no further.
void Guarded(const char* sink, const std::function<void()>& send) {
    // The second handler is needed for thrown values that do not derive from std::exception.
    try {
        send();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AnalyticsManager] ") + sink + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[AnalyticsManager] ") + sink + ": unknown failure");
    }
}
} // namespace

void AnalyticsManager::SetLiveOpsSink(std::shared_ptr<ILiveOpsEventSink> sink) { InstalledSink() = std::move(sink); }

// The pointer is borrowed: replacing the installed sink can destroy the object behind it, so fetch
// it anew for each use.
ILiveOpsEventSink* AnalyticsManager::LiveOpsSink() { return InstalledSink().get(); }

void AnalyticsManager::LogEvent(const std::string& eventName) {
    Guarded("Firebase", [&] { FirebaseManager::LogEvent(eventName); });
    Guarded("GameAnalytics", [&] { sdk::SdkRegistry::GameAnalytics().NewDesignEvent(eventName); });
    Guarded("ByteBrew", [&] { sdk::SdkRegistry::ByteBrew().NewCustomEvent(eventName); });
    Guarded("LiveOps", [&] {
        if (auto* sink = LiveOpsSink()) sink->SendCustomEvent(eventName);
    });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    Guarded("Firebase", [&] { FirebaseManager::LogEvent(eventName, key, value); });
    // A key "language_chosen" with value "en" becomes "select_language:language_chosen:en" here
    // and "language_chosen=en;" for ByteBrew.
    Guarded("GameAnalytics",
            [&] { sdk::SdkRegistry::GameAnalytics().NewDesignEvent(eventName + ":" + key + ":" + value); });
    Guarded("ByteBrew", [&] { sdk::SdkRegistry::ByteBrew().NewCustomEvent(eventName, key + "=" + value + ";"); });
    Guarded("LiveOps", [&] {
        if (auto* sink = LiveOpsSink()) sink->SendCustomEvent(eventName, key, value);
    });
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Guarded("Firebase", [&] { FirebaseManager::LogEvent(eventName, parameters); });
    Guarded("GameAnalytics", [&] {
        auto& gameAnalytics = sdk::SdkRegistry::GameAnalytics();
        // An event with level_id 7 and puzzle_id 3 makes three design events: the plain name with
        // all fields as JSON, then name:level_id:7 and name:puzzle_id:3. They share one guard, so
        // an exception midway drops the rest of them.
        gameAnalytics.NewDesignEvent(eventName, 1.0, parameters.ToJson());
        for (const auto& [key, value] : parameters.Entries())
            gameAnalytics.NewDesignEvent(eventName + ":" + key + ":" + AnalyticsParameters::TextOf(value));
    });
    Guarded("ByteBrew",
            [&] { sdk::SdkRegistry::ByteBrew().NewCustomEvent(eventName, ByteBrewManager::ParseEventValues(parameters)); });
    Guarded("LiveOps", [&] {
        if (auto* sink = LiveOpsSink()) sink->SendCustomEvent(eventName, parameters);
    });
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
    Guarded("Firebase", [&] { FirebaseManager::SetUserProperty(name, property); });
    Guarded("ByteBrew", [&] { ByteBrewManager::SetUserProperty(name, property); });
}
