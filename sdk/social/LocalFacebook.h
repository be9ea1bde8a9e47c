#pragma once

#include "sdk/social/FacebookSdk.h"

#include <memory>

namespace sdk {

// Initialises on the next frame when settings/facebook.json has an "AppId";
// without one the completion still comes, with the SDK not initialised.
class LocalFacebook final : public FacebookSdk, public std::enable_shared_from_this<LocalFacebook> {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override;

private:
    bool initialized = false;
};

} // namespace sdk
