#pragma once

#include "sdk/analytics/FirebaseAnalyticsSdk.h"
#include "sdk/core/CallRecorder.h"

namespace sdk {

// Records "SetAnalyticsCollectionEnabled" {enabled}, "LogEvent" {name, params:
// [[name, value], ...], plain: the form without parameters} and "SetUserProperty" {name, value}.
class FakeFirebaseAnalytics final : public FirebaseAnalyticsSdk {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    CallRecorder Calls;
    // The parameters of every LogEvent as sent, typed, in call order.
    std::vector<std::vector<FirebaseParameter>> Parameters;
};

} // namespace sdk
