#pragma once

#include "sdk/analytics/ByteBrewSdk.h"

#include <atomic>
#include <memory>

namespace sdk {

// Appends to analytics.jsonl as sink "bytebrew"; ready one frame after
// InitializeByteBrew, as the SDK reports itself initialised later.
class LocalByteBrew final : public ByteBrewSdk {
public:
    void InitializeByteBrew() override;
    bool IsByteBrewInitialized() const override { return *readyFlag; }
    void NewCustomEvent(const std::string& eventName) override;
    void NewCustomEvent(const std::string& eventName, const std::string& value) override;
    void SetCustomUserDataAttribute(const std::string& key, const std::string& value) override;
    void TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                 const std::string& itemId, const std::string& category) override;

private:
    // Shared with the pending answer, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> readyFlag = std::make_shared<std::atomic<bool>>(false);
};

} // namespace sdk
