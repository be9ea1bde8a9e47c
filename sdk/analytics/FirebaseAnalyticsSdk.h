/*
 * Abstract boundary between the game and its analytics backend, implemented by a journal writer
 * and a recording fake. Event parameters travel as a vector, so their order and any repeated names
 * reach the implementation.
 */
#pragma once

#include "sdk/analytics/FirebaseParameter.h"

#include <string>
#include <vector>

namespace sdk {

// Firebase Analytics as the game calls it.
class FirebaseAnalyticsSdk {
public:
    virtual ~FirebaseAnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace sdk
