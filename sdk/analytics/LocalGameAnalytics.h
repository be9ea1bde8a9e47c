#pragma once

#include "sdk/analytics/GameAnalyticsSdk.h"

#include <atomic>

namespace sdk {

// Appends design events to analytics.jsonl as sink "gameanalytics"; ready as soon as initialised.
class LocalGameAnalytics final : public GameAnalyticsSdk {
public:
    void SubscribeToAdImpressions() override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, const nlohmann::ordered_json& customFields) override;
    void NewDesignEvent(const std::string& eventId, double value, const nlohmann::ordered_json& customFields) override;

private:
    std::atomic<bool> initialized{false};
};

} // namespace sdk
