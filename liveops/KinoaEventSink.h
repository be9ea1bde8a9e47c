#pragma once

#include "services/ILiveOpsEventSink.h"

// The LiveOps event service as the fourth analytics sink.
class KinoaEventSink final : public ILiveOpsEventSink {
public:
    void SendCustomEvent(const std::string& name) override;
    void SendCustomEvent(const std::string& name, const std::string& key, const std::string& value) override;
    void SendCustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};
