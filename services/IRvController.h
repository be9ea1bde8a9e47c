#pragma once

#include <string>
#include <vector>

// The rewarded-ad controller as the hub and its callers see it. It lives in a
// higher folder; the hub finds it among its components.
class IRvController {
public:
    virtual ~IRvController() = default;
    virtual void Initialize() = 0;
    // True when at least one rewarded unit has an ad loaded; no side effect.
    virtual bool IsAnyUnitReady() const = 0;
    // Replaces the units by these ids in order and starts loading them.
    virtual void SetAdUnits(const std::vector<std::string>& adUnits) = 0;
};
