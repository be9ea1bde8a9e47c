#pragma once

#include <functional>

namespace sdk {

// The Facebook SDK's start-up as the game calls it.
class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace sdk
