/*
 * Abstract boundary between the game and its event tracker, implemented by a journal writer and a
 * recording fake. Start-up and readiness are separate calls, because an implementation may become
 * ready some time after InitializeByteBrew returns.
 */
#pragma once

#include <string>

namespace sdk {

// ByteBrew as the game calls it.
class ByteBrewSdk {
public:
    virtual ~ByteBrewSdk() = default;
    virtual void InitializeByteBrew() = 0;
    virtual bool IsByteBrewInitialized() const = 0;
    virtual void NewCustomEvent(const std::string& eventName) = 0;
    virtual void NewCustomEvent(const std::string& eventName, const std::string& value) = 0;
    virtual void SetCustomUserDataAttribute(const std::string& key, const std::string& value) = 0;
    virtual void TrackInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                         const std::string& itemId, const std::string& category) = 0;
};

} // namespace sdk
