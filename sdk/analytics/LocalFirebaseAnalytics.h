#pragma once

#include "sdk/analytics/FirebaseAnalyticsSdk.h"

namespace sdk {

// Appends every event and user property to analytics.jsonl as sink "firebase".
class LocalFirebaseAnalytics final : public FirebaseAnalyticsSdk {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

} // namespace sdk
