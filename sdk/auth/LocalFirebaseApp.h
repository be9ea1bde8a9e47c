#pragma once

#include "sdk/auth/FirebaseAppSdk.h"

namespace sdk {

// Firebase's dependencies are always available on a desktop; the answer comes
// from a worker thread.
class LocalFirebaseApp final : public FirebaseAppSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
};

} // namespace sdk
