#pragma once

#include "sdk/analytics/GameAnalyticsSdk.h"
#include "sdk/core/CallRecorder.h"

namespace sdk {

// Records "SubscribeToAdImpressions", "Initialize" and "NewDesignEvent"
// {name, fields (ordered pairs), value when given}. Not initialised until
// Initialize, or until a test sets Initialized.
class FakeGameAnalytics final : public GameAnalyticsSdk {
public:
    void SubscribeToAdImpressions() override;
    void Initialize() override;
    bool IsInitialized() const override { return Initialized; }
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, const nlohmann::ordered_json& customFields) override;
    void NewDesignEvent(const std::string& eventId, double value, const nlohmann::ordered_json& customFields) override;

    bool Initialized = false;
    // Whether Initialize makes the SDK ready at once.
    bool InitializeSucceeds = true;
    CallRecorder Calls;
};

} // namespace sdk
