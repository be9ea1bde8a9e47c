#pragma once

#include "sdk/analytics/ByteBrewSdk.h"
#include "sdk/core/CallRecorder.h"

namespace sdk {

// Records "InitializeByteBrew", "NewCustomEvent" {name, value when given},
// "SetCustomUserDataAttribute" {name, value} and "TrackInAppPurchaseEvent".
// Ready only when a test sets Initialized.
class FakeByteBrew final : public ByteBrewSdk {
public:
    void InitializeByteBrew() override { Calls.Record("InitializeByteBrew"); }
    bool IsByteBrewInitialized() const override { return Initialized; }
    void NewCustomEvent(const std::string& eventName) override;
    void NewCustomEvent(const std::string& eventName, const std::string& value) override;
    void SetCustomUserDataAttribute(const std::string& key, const std::string& value) override;
    void TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                 const std::string& itemId, const std::string& category) override;

    bool Initialized = false;
    CallRecorder Calls;
};

} // namespace sdk
