#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "services/AnalyticsParameters.h"

#include <memory>
#include <string>

class ILiveOpsEventSink;

// The one entry point of analytics: every event goes, in this order, to
// Firebase (held back until Firebase is ready), GameAnalytics, ByteBrew and the
// LiveOps event service. A sink that fails never reaches the caller.
class AnalyticsManager : public engine::Component {
public:
    static AnalyticsManager* Instance() { return instance.Get(); }

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    // Firebase, then ByteBrew.
    static void SetUserProperty(const std::string& name, const std::string& property);

    // The LiveOps event service installs itself here at start-up; until then that sink is skipped.
    static void SetLiveOpsSink(std::shared_ptr<ILiveOpsEventSink> sink);
    static ILiveOpsEventSink* LiveOpsSink();

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    inline static engine::Weak<AnalyticsManager> instance;
};
