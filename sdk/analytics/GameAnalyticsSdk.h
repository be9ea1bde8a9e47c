#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

// GameAnalytics as the game calls it: start-up and design events, plain, with
// a value and custom fields, or with custom fields only.
class GameAnalyticsSdk {
public:
    virtual ~GameAnalyticsSdk() = default;
    // Lets the SDK take the ad-mediation service's impression-revenue notices.
    virtual void SubscribeToAdImpressions() = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    virtual void NewDesignEvent(const std::string& eventId, const nlohmann::ordered_json& customFields) = 0;
    virtual void NewDesignEvent(const std::string& eventId, double value, const nlohmann::ordered_json& customFields) = 0;
};

} // namespace sdk
