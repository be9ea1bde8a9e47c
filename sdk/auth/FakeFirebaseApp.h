#pragma once

#include "sdk/auth/FirebaseAppSdk.h"
#include "sdk/core/CallRecorder.h"

#include <functional>

namespace sdk {

// Answers the dependency check with Status: at once on the calling thread, or,
// with OnWorkerThread, from a thread of its own (as Firebase does). With
// Hold set the continuation is kept in Held for the test to call.
class FakeFirebaseApp final : public FirebaseAppSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;

    DependencyStatus Status = DependencyStatus::Available;
    bool OnWorkerThread = false;
    bool Hold = false;
    std::function<void(DependencyStatus)> Held;
    CallRecorder Calls;
};

} // namespace sdk
