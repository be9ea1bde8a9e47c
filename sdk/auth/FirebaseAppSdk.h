#pragma once

#include <functional>
#include <string_view>

namespace sdk {

// Firebase's start-up check. Its continuation runs on a worker thread, as
// Firebase's does, so what it touches must be safe there.
class FirebaseAppSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther,
    };
    static std::string_view NameOf(DependencyStatus status);

    virtual ~FirebaseAppSdk() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
};

} // namespace sdk
