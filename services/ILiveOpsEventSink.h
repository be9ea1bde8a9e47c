#pragma once

#include <string>

class AnalyticsParameters;

// The LiveOps event service, the fourth analytics sink. It lives in a higher
// folder and installs itself into AnalyticsManager at start-up.
class ILiveOpsEventSink {
public:
    virtual ~ILiveOpsEventSink() = default;
    virtual void SendCustomEvent(const std::string& name) = 0;
    virtual void SendCustomEvent(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};
