#pragma once

// The ad manager the service hub starts with the four format switches. It
// lives in a higher folder; the hub finds it among its components.
class IAdMediationManager {
public:
    virtual ~IAdMediationManager() = default;
    virtual void InitializeAds(bool appOpen, bool banner, bool interstitial, bool rewarded) = 0;
};
