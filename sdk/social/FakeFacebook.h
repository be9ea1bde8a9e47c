#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/social/FacebookSdk.h"

#include <functional>

namespace sdk {

// Records "Init" and "ActivateApp". Init keeps its completion in
// PendingCompletion unless CompleteAtOnce; InitSucceeds decides the state the
// completion finds.
class FakeFacebook final : public FacebookSdk {
public:
    bool IsInitialized() const override { return Initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override {
        Calls.Record("Init");
        PendingCompletion = std::move(onInitComplete);
        if (CompleteAtOnce) Complete();
    }
    void ActivateApp() override { Calls.Record("ActivateApp"); }

    void Complete() {
        Initialized = InitSucceeds;
        if (auto done = std::move(PendingCompletion)) done();
    }

    bool Initialized = false;
    bool InitSucceeds = true;
    bool CompleteAtOnce = true;
    std::function<void()> PendingCompletion;
    CallRecorder Calls;
};

} // namespace sdk
